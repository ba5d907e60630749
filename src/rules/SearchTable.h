// What the solver's search knows before it places anyone: for each bar hero its placements
// and their strikes (heroes that can do the most first, copies of one hero side by side), the
// board's units (where, their hit points, which are villagers), and for each depth the most
// the heroes still to place can strike each unit and all enemies together.
//
// The placements are listed in pieces (Build), so that making the table of a large board
// never holds up a frame; a board with more placements than kMaxOptions, or more heroes than
// a deployment's slots hold, is refused before anything is listed (tooLarge()), which bounds
// the table's memory.
#pragma once
#include <string>
#include <vector>

#include "rules/HeroOptions.h"
#include "rules/RulesBoard.h"
#include "rules/SolveReport.h"

namespace gg::rules {

class SearchTable {
 public:
  // Placements (hero, cell, direction) a table holds at most: a few tens of megabytes.
  static constexpr long long kMaxOptions = 100000;

  // The board's units, and whether the board is within the bounds; no placement yet.
  SearchTable(const RulesBoard& board, const SolveOptions& options);

  // Lists placements until done (true), or until *steps reaches `until` (false; call again
  // to go on). Each placement adds to *steps about the work it took.
  bool Build(long long* steps, long long until);
  bool built() const { return built_; }
  // Empty, or why the board is beyond the solver's bounds ("too large to check: ...").
  const std::string& tooLarge() const { return tooLarge_; }

  // Why no deployment wins, for a board the search found unwinnable: the enemies that too
  // few strikes can reach.
  std::string WhyNot(const RulesBoard& board) const;

  std::vector<HeroOptions> heroes;        // in search order
  std::vector<std::vector<int>> restMax;  // [depth][unit]: the most strikes heroes depth.. give it
  std::vector<int> restTotal;             // [depth]: the most useful enemy strikes heroes depth.. make
  std::vector<int> unitAt;                // board cell index -> board unit, or -1
  std::vector<int> hp;                    // per board unit
  std::vector<char> citizen;              // per board unit

 private:
  void Finish();

  const RulesBoard& board_;
  bool spawnCellsOnly_ = false;
  std::string tooLarge_;
  size_t nextHero_ = 0, nextCell_ = 0;  // where Build goes on
  bool built_ = false;
};

}  // namespace gg::rules
