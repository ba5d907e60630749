// What a deployment's strikes do to the units they reach, for the marks on the board and the
// lessons: a strike on a villager loses the level and one on a hero before its own turn stuns
// it (it does nothing then), while one on a hero that has already acted does no harm. Heroes
// act in pull order and each hero's strikes fall inside its own turn, so a hero is harmed
// exactly by the heroes pulled before it; the lit cells are the skills' whole reach
// (StrikeCells), whether or not their hero comes to act.
#pragma once
#include <vector>

#include "rules/Deployment.h"
#include "rules/RulesBoard.h"

namespace gg::rules {

struct StrikeMarks {
  std::vector<Cell> warn;  // a villager struck, or a hero struck before its turn
  std::vector<Cell> safe;  // a hero struck only after it has acted
  bool strikesEnemy = false;  // some skill reaches an enemy
  bool operator==(const StrikeMarks&) const = default;

  // Both lists by row, then column. `carried` is the place in `deployment` of a hero being
  // carried over its cell: it strikes from there but does not stand there yet (-1: none).
  static StrikeMarks Of(const RulesBoard& board, const Deployment& deployment, int carried = -1);
};

}  // namespace gg::rules
