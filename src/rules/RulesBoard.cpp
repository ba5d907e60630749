// Reading a level text for the battle rules.
#include "rules/RulesBoard.h"

#include <algorithm>

#include "frame/LevelText.h"

namespace gg::rules {

bool RulesBoard::Parse(const std::string& text, const std::string& levelName, std::shared_ptr<const RuleBook> book,
                       RulesBoard* out, std::string* error) {
  JsonNode rows;
  const RuleBook& b = *book;
  if (!LevelText::Parse(text, levelName, &rows, error, [&b](int code) { return b.Knows(code); })) return false;
  RulesBoard board;
  board.book_ = std::move(book);
  board.text_ = text;
  board.width_ = LevelText::Width(rows);
  board.height_ = LevelText::Height(rows);
  board.codes_.assign(size_t(board.width_) * size_t(board.height_), -1);
  for (int r = 0; r < board.height_; ++r)
    for (int c = 0; c < int(rows[size_t(r)].Count()); ++c) board.codes_[size_t(r * board.width_ + c)] = rows[size_t(r)][size_t(c)].AsInt();
  for (int r = board.height_ - 1; r >= 0; --r)
    for (int c = board.width_ - 1; c >= 0; --c) {
      const int code = board.codes_[size_t(r * board.width_ + c)];
      if (code < -2) board.units_.push_back({{c, r}, code, b.Enemies(code)});
      else if (code > 1000) board.units_.push_back({{c, r}, code, b.Citizens(code - 1000)});
      else if (code > 0) board.spawns_.push_back({code, {c, r}});
    }
  for (const SpawnCell& s : board.spawns_) board.bar_.push_back(b.Hero(s.heroId));
  std::stable_sort(board.bar_.begin(), board.bar_.end(), [](const UnitRules* x, const UnitRules* y) { return x->id < y->id; });
  for (int r = 0; r < board.height_; ++r)
    for (int c = 0; c < board.width_; ++c) {
      const int code = board.codes_[size_t(r * board.width_ + c)];
      if (code == 0 || (code > 0 && code <= 1000)) board.free_.push_back({c, r});
    }
  *out = std::move(board);
  return true;
}

bool RulesBoard::HasTile(Cell c) const { return OnBoard(c) && codes_[size_t(Index(c))] != -1; }

bool RulesBoard::Walkable(Cell c) const {
  if (!OnBoard(c)) return false;
  const int code = codes_[size_t(Index(c))];
  return code != -1 && code != -2;
}

int RulesBoard::Code(Cell c) const { return OnBoard(c) ? codes_[size_t(Index(c))] : -1; }

}  // namespace gg::rules
