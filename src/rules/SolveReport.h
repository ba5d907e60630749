// What the solver found for a level, and the limits it searches within.
#pragma once
#include <optional>
#include <string>

#include "rules/Deployment.h"

namespace gg::rules {

struct SolveReport {
  enum class Result { Solvable, Unsolvable, Unknown };
  // What ended the search before it was done (Result::Unknown, or a count "at least").
  enum class Stop { None, Time, Steps, TooLarge };
  Result result = Result::Unknown;
  Deployment shortest;        // fewest heroes, then fewest taps; empty unless solvable
  long long count = 0;        // winning deployments found; saturates at the type's largest value
  bool countExact = true;     // false: "at least count"
  long long searchSize = 0;   // placements tried plus battles judged
  long long steps = 0;        // the work done, in the steps of SolveOptions::stepLimit
  Stop stopped = Stop::None;  // the limit that ended the search early, if one did
  std::optional<bool> spawnCellsWin;  // some winning deployment has every hero on its spawn cell
  Deployment spawnWin;        // one such deployment
  bool exactRules = true;     // false: heroes' strikes outlast their turns; every battle was played in full
  // For an unsolvable level: what no deployment can do. For Stop::TooLarge: which bound the
  // level passes ("too large to check: ...").
  std::string why;
  double seconds = 0;
};

struct SolveOptions {
  long long countCap = 1000000;  // stop counting past this many
  double timeLimit = 60;         // seconds; past it the answer is "unknown"
  // Search steps; past them the answer is "unknown". A step is a bounded piece of work (a
  // placement tried, a pull order judged, a hero's options listed), about 50 ns.
  long long stepLimit = 20000000000LL;
  bool spawnCellsOnly = false;   // only look for a win with every hero on its spawn cell
  // Nodes the plain search (placements one by one, pull orders grouped) tries before it
  // counts by memoised board states instead, where those apply (MemoCount): every shipped
  // level is searched in full below it, so their search sizes and deployments stay those of
  // the plain search.
  long long exhaustiveNodes = 1000000;
};

}  // namespace gg::rules
