// The battle as the game plays it, without the engine: heroes act in pull order, each skill
// animation fires its events at the frames the skeleton playback reaches them, strikes walk
// their cells at once or as timed walks that go on while the next hero acts, struck heroes
// are stunned (and lose the rest of their skill), dead enemies leave their cell when their
// "die" animation ends, and the end panel judges the level half a second after the last
// hero's turn. The frame order is the engine's: skeletons update in creation order (the
// board's units, then heroes in pull order), then waiting walks resume in start order.
#pragma once
#include <vector>

#include "rules/BattleOutcome.h"
#include "rules/Deployment.h"
#include "rules/RulesBoard.h"

namespace gg::rules {

class BattleModel {
 public:
  explicit BattleModel(const RulesBoard& board) : board_(board) {}

  // Checks the deployment (every bar hero at most once, on distinct free walkable cells,
  // with a direction it can take), plays it and reports. When a unit on the board may be
  // one of several kinds that the battle tells apart, the other kinds are played too and a
  // note says whether the random choice can change the verdict.
  BattleOutcome Play(const Deployment& deployment) const;

  // Plays without checks or notes; `kinds` picks a kind per board unit (null: the first).
  // With `recordStrikes` false only the verdict, stuns and hit points are kept.
  BattleOutcome Run(const Deployment& deployment, const std::vector<int>* kinds, bool recordStrikes) const;

  // The problem with a deployment, or empty when it can be made on this board.
  std::string Check(const Deployment& deployment) const;

 private:
  const RulesBoard& board_;
};

}  // namespace gg::rules
