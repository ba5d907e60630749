// The measures a level is held to, for generated levels and the campaign alike: how many
// winning deployments and how big the search, which pieces are filler (removing one leaves
// the answer as it was), which rows and columns nothing touches, whether the solution uses
// every hero, and the mechanics it plays with.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "rules/Deployment.h"
#include "rules/RulesBoard.h"
#include "rules/SolveReport.h"

namespace gg::rules {

struct LevelMeasures {
  SolveReport::Result result = SolveReport::Result::Unknown;
  long long count = 0;
  bool countExact = false;
  long long searchSize = 0;
  Deployment solution;       // the shortest winning deployment
  int barSize = 0;
  int heroesActing = 0;      // heroes of the solution that strike (none stunned first)
  std::vector<Cell> filler;  // enemies, villagers, rocks and holes whose removal changes nothing
  std::vector<Cell> unproven;  // pieces whose removal the search could not answer within its bound
  std::vector<int> untouchedRows, untouchedColumns;  // counted from 0
  int chain = 0;             // the longest run of heroes each striking the cell of the one before
  int strongEnemies = 0;     // enemies with more than one heart
  // Each of them: where, its cell code, and the unit IDs of the solution's heroes striking it.
  struct StrongEnemy {
    Cell cell;
    int code = 0;
    std::vector<int> strikers;
  };
  std::vector<StrongEnemy> strong;
  int villagers = 0;
  bool pairs = false;        // some hero stands twice in the bar

  bool unique() const { return result == SolveReport::Result::Solvable && count == 1 && countExact; }
  bool usesEveryHero() const { return int(solution.size()) == barSize && heroesActing == barSize; }
};

class LevelMeasurer {
 public:
  // The solver's answer for a level text, or null while it is still being worked out (the
  // caller then measures again once it is known).
  using Oracle = std::function<const SolveReport*(const std::string& text)>;

  // Measures `board`, whose own answer is `report`. False while an answer about a board
  // with one piece removed is pending.
  static bool Measure(const RulesBoard& board, const SolveReport& report, const Oracle& oracle, LevelMeasures* out);

  // The level's cell codes, row by row (short rows padded with holes), and back to text.
  static std::vector<std::vector<int>> Codes(const RulesBoard& board);
  static std::string Text(const std::vector<std::vector<int>>& codes);

  // The cells each placement of the solution strikes when a unit stands there, in pull
  // order ("struck if occupied": the lines as the tiles cut them).
  static std::vector<std::vector<Cell>> StrikeCells(const RulesBoard& board, const Deployment& d);
};

}  // namespace gg::rules
