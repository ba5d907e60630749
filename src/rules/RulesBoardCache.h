// The battle rules' board of the level being played, for the parts of the game that ask the
// rules about the board on screen: the unit definitions are read once, on the first ask, and a
// level text only when it differs from the last one.
#pragma once
#include <memory>
#include <string>

#include "rules/RuleBook.h"
#include "rules/RulesBoard.h"

namespace gg::rules {

class RulesBoardCache {
 public:
  // The board of `levelText`, or null when the rules cannot read it: *error then says why,
  // on the first ask for that text only (empty on the asks after it).
  const RulesBoard* For(const std::string& contentDir, const std::string& levelText, std::string* error);
  // The last ask was for this text.
  bool Holds(const std::string& levelText) const { return read_ && levelText == text_; }

 private:
  std::shared_ptr<const RuleBook> book_;
  std::shared_ptr<const RulesBoard> board_;
  std::string text_;
  bool read_ = false;
};

}  // namespace gg::rules
