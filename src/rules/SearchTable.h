// What the solver's search knows before it places anyone: for each bar hero its placements
// and their strikes (heroes that can do the most first, copies of one hero side by side), the
// board's units (where, their hit points, which are villagers), and for each depth the most
// the heroes still to place can strike each unit and all enemies together.
#pragma once
#include <string>
#include <vector>

#include "rules/HeroOptions.h"
#include "rules/RulesBoard.h"
#include "rules/SolveReport.h"

namespace gg::rules {

class SearchTable {
 public:
  SearchTable(const RulesBoard& board, const SolveOptions& options);

  // Why no deployment wins, for a board the search found unwinnable: the enemies that too
  // few strikes can reach.
  std::string WhyNot(const RulesBoard& board) const;

  std::vector<HeroOptions> heroes;        // in search order
  std::vector<std::vector<int>> restMax;  // [depth][unit]: the most strikes heroes depth.. give it
  std::vector<int> restTotal;             // [depth]: the most useful enemy strikes heroes depth.. make
  std::vector<int> unitAt;                // board cell index -> board unit, or -1
  std::vector<int> hp;                    // per board unit
  std::vector<char> citizen;              // per board unit
};

}  // namespace gg::rules
