// A deployment text (for links and saved games), read against a level with turning and
// fixed heroes, an obstacle, a hole, an enemy and a villager: a refusal says why; an
// accepted deployment is one the battle rules can play, and its text reads back to it.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "rules/BattleModel.h"
#include "rules/DeploymentText.h"
#include "rules/RuleBook.h"
#include "rules/RulesBoard.h"

namespace {

const gg::rules::RulesBoard& Board() {
  static const gg::rules::RulesBoard board = [] {
    gg::rules::RulesBoard b;
    std::string error;
    const auto book = gg::rules::RuleBook::Load(std::string(GG_SOURCE_DIR) + "/content");
    if (!gg::rules::RulesBoard::Parse("[[0,0,0,-2,5],[1,-3,2,6,0],[-1,1001,0,3,1]]", "fuzz", book, &b, &error))
      std::abort();
    return b;
  }();
  return board;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const gg::rules::RulesBoard& board = Board();
  gg::rules::Deployment d, back;
  std::string why;
  if (!gg::rules::DeploymentText::Read(gg::fuzz::AsText(data, size), board, &d, &why)) {
    if (why.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (!gg::rules::BattleModel(board).Check(d).empty()) std::abort();
  if (!gg::rules::DeploymentText::Read(gg::rules::DeploymentText::Write(board, d), board, &back, &why) || back != d)
    std::abort();
  return 0;
}
