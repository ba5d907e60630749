// Every winning deployment of a level's heroes: which heroes go on which free walkable
// cells, facing which way, pulled in which order. The search is exact: it leaves out only
// what cannot win (an enemy that the heroes still to place cannot strike often enough) and
// counts together pull orders that cannot change the battle (no hero can strike another).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "rules/BattleModel.h"
#include "rules/Deployment.h"
#include "rules/RulesBoard.h"

namespace gg::rules {

struct SolveReport {
  enum class Result { Solvable, Unsolvable, Unknown };
  Result result = Result::Unknown;
  Deployment shortest;        // fewest heroes, then fewest taps; empty unless solvable
  long long count = 0;        // winning deployments found
  bool countExact = true;     // false: "at least count"
  long long searchSize = 0;   // placements tried plus battles judged
  std::optional<bool> spawnCellsWin;  // some winning deployment has every hero on its spawn cell
  Deployment spawnWin;        // one such deployment
  bool exactRules = true;     // false: heroes' strikes outlast their turns; every battle was played in full
  std::string why;            // for an unsolvable level: what no deployment can do
  double seconds = 0;
};

class Solver {
 public:
  struct Options {
    long long countCap = 1000000;  // stop counting past this many
    double timeLimit = 60;         // seconds; past it the answer is "unknown"
  };

  explicit Solver(const RulesBoard& board) : board_(board) {}
  SolveReport Solve(const Options& options) const;
  SolveReport Solve() const { return Solve(Options{}); }

  // True when every strike a hero of this bar makes falls inside its own turn, so that the
  // battle reduces to heroes acting one after another (see Solver.cpp).
  bool Sequential() const;

 private:
  const RulesBoard& board_;
};

}  // namespace gg::rules
