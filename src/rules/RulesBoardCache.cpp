// The rules' board of the level being played, read again on a new text.
#include "rules/RulesBoardCache.h"

namespace gg::rules {

const RulesBoard* RulesBoardCache::For(const std::string& contentDir, const std::string& levelText,
                                       std::string* error) {
  if (error) error->clear();
  if (read_ && levelText == text_) return board_.get();
  read_ = true;
  text_ = levelText;
  board_.reset();
  if (!book_) book_ = RuleBook::Load(contentDir);
  auto board = std::make_shared<RulesBoard>();
  std::string why;
  if (!RulesBoard::Parse(text_, "the board", book_, board.get(), &why)) {
    if (error) *error = why;
    return nullptr;
  }
  board_ = std::move(board);
  return board_.get();
}

}  // namespace gg::rules
