// Why a battle was lost, read from the rules model's account of it: the villagers struck and
// by whom, or the enemies left standing with their hearts, and the heroes stunned and by
// whom, as lines for the player ("Daror struck the farmer", "The orc at row 2 kept 1
// heart"), with the cells to mark and every strike in order for stepping through.
#pragma once
#include <string>
#include <vector>

#include "rules/BattleOutcome.h"
#include "rules/Deployment.h"
#include "rules/RulesBoard.h"

namespace gg {

class LossCause {
 public:
  // What a strike did to the side being guarded: harm (a villager hit, a hero struck before
  // its turn), nothing to warn of (an enemy), or a harmless hit on a hero that had acted.
  enum class Harm { None, Harmed, Harmless };
  struct Step {
    rules::Cell from;  // the striking hero's cell
    rules::Cell to;    // the struck cell
    std::string text;  // "Daror struck the orc at row 2: 1 heart left"
    Harm harm = Harm::None;
  };

  // Reads the outcome of `deployment` on `board`. `villagerLoss` picks the cause to tell: the
  // villagers struck (true) or the enemies left standing (false). `kinds` holds, per board
  // unit, which of its possible kinds the level drew (a code may name several); missing
  // entries read as the first.
  static LossCause Explain(const rules::RulesBoard& board, const rules::Deployment& deployment,
                           const rules::BattleOutcome& outcome, bool villagerLoss,
                           const std::vector<int>& kinds = {});

  std::vector<std::string> lines;  // the cause, then the stuns
  std::vector<rules::Cell> marked;  // where the cause happened
  std::vector<Step> steps;          // every strike in order

  // The lines as one text, each ending in a full stop, separated by a space.
  std::string Text() const;
};

}  // namespace gg
