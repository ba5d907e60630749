// What the solver found for a level, and the limits it searches within.
#pragma once
#include <optional>
#include <string>

#include "rules/Deployment.h"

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

struct SolveOptions {
  long long countCap = 1000000;  // stop counting past this many
  double timeLimit = 60;         // seconds; past it the answer is "unknown"
  bool spawnCellsOnly = false;   // only look for a win with every hero on its spawn cell
};

}  // namespace gg::rules
