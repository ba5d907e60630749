// Reading a level text for the battle rules.
#include "rules/RulesBoard.h"

#include <algorithm>

#include "frame/CellCode.h"
#include "frame/LevelText.h"

namespace gg::rules {

// Reads a level text into a board in three passes over one grid of codes: fill the grid, collect
// units and spawns from the last cell backwards, then collect free cells forwards. The book takes
// part twice, first to vet the codes and then to supply the unit kinds. The board is built in a
// local and moved out at the end, so on failure *out is untouched. The queries below it check the
// bounds themselves before indexing the grid.
bool RulesBoard::Parse(const std::string& text, const std::string& levelName, std::shared_ptr<const RuleBook> book,
                       RulesBoard* out, std::string* error) {
  JsonNode rows;
  // Taken before the pointer is moved into the board; it stays valid because the board then owns
  // the same book.
  const RuleBook& b = *book;
  if (!LevelText::Parse(text, levelName, &rows, error, [&b](int code) { return b.Knows(code); })) return false;
  RulesBoard board;
  board.book_ = std::move(book);
  board.text_ = text;
  board.width_ = LevelText::Width(rows);
  board.height_ = LevelText::Height(rows);
  // Rows may be shorter than the widest one, and the cells they lack keep this hole code.
  board.codes_.assign(size_t(board.width_) * size_t(board.height_), CellCode::kHole);
  for (int r = 0; r < board.height_; ++r)
    for (int c = 0; c < int(rows[size_t(r)].Count()); ++c) board.codes_[size_t(r * board.width_ + c)] = rows[size_t(r)][size_t(c)].AsInt();
  // On a 2 by 2 board the [col, row] order is [1,1], [0,1], [1,0], [0,0]. Unit indices used
  // elsewhere follow this order.
  for (int r = board.height_ - 1; r >= 0; --r)
    for (int c = board.width_ - 1; c >= 0; --c) {
      const int code = board.codes_[size_t(r * board.width_ + c)];
      const CellKind kind = CellCode::KindOf(code);
      const int id = CellCode::UnitId(code);
      if (kind == CellKind::Enemy) board.units_.push_back({{c, r}, code, b.Enemies(id)});
      else if (kind == CellKind::Citizen) board.units_.push_back({{c, r}, code, b.Citizens(id)});
      else if (kind == CellKind::HeroSpawn) board.spawns_.push_back({id, {c, r}});
    }
  // Hero cannot give null here, since Knows accepts a spawn code only with a definition; the sort
  // below dereferences each entry.
  for (const SpawnCell& s : board.spawns_) board.bar_.push_back(b.Hero(s.heroId));
  std::stable_sort(board.bar_.begin(), board.bar_.end(), [](const UnitRules* x, const UnitRules* y) { return x->id < y->id; });
  for (int r = 0; r < board.height_; ++r)
    for (int c = 0; c < board.width_; ++c) {
      const CellKind kind = CellCode::KindOf(board.codes_[size_t(r * board.width_ + c)]);
      if (kind == CellKind::Plain || kind == CellKind::HeroSpawn) board.free_.push_back({c, r});
    }
  *out = std::move(board);
  return true;
}

bool RulesBoard::HasTile(Cell c) const { return OnBoard(c) && CellCode::HasTile(CellCode::KindOf(codes_[size_t(Index(c))])); }

bool RulesBoard::Walkable(Cell c) const {
  return OnBoard(c) && CellCode::Walkable(CellCode::KindOf(codes_[size_t(Index(c))]));
}

int RulesBoard::Code(Cell c) const { return OnBoard(c) ? codes_[size_t(Index(c))] : CellCode::kHole; }

}  // namespace gg::rules
