// Every winning deployment of a level's heroes: which heroes go on which free walkable
// cells, facing which way, pulled in which order. The search is exact: it leaves out only
// what cannot win (an enemy that the heroes still to place cannot strike often enough) and
// counts together pull orders that cannot change the battle (no hero can strike another);
// where many deployments lead to one board state it also counts by states (MemoCount). It
// keeps to the bounds of SolveOptions and SearchTable, and reports which one stopped it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "rules/BattleModel.h"
#include "rules/Deployment.h"
#include "rules/RulesBoard.h"
#include "rules/SolveReport.h"

namespace gg::rules {

class Solver {
 public:
  using Options = SolveOptions;

  explicit Solver(const RulesBoard& board) : board_(board) {}
  SolveReport Solve(const Options& options) const;
  SolveReport Solve() const { return Solve(Options{}); }

  // True when every strike a hero of this bar makes falls inside its own turn, so that the
  // battle reduces to heroes acting one after another (see SolveSession.cpp).
  bool Sequential() const;

 private:
  const RulesBoard& board_;
};

}  // namespace gg::rules
