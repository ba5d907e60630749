// A deployment as data: the heroes on the board in pull order (the order they strike in),
// each with its cell and its chosen direction. Taken from the unit manager and put back
// through the same steps a player's pointer takes (pull from the bar, land on a tile, a tap
// a turn), so the trace shows a restored deployment as it shows a played one.
#pragma once
#include <functional>
#include <vector>

#include "platform/Math.h"
#include "rules/Deployment.h"

namespace gg {

class BaseHero;
class GridManager;
class UnitManager;

class DeploymentRecord {
 public:
  struct Hero {
    int id = 0;
    Vec2 cell;          // the tile's board position (column, minus row)
    int direction = 0;  // taps after the landing
    bool operator==(const Hero&) const = default;
  };

  // The heroes standing on the board now, in pull order; a held hero without a cell is left out.
  static DeploymentRecord Capture(const UnitManager& units);

  // Puts the heroes back on a board in deployment that has none yet. `pull` takes hero ID's
  // button out of the bar and returns the hero it created (selected, under the pointer), or
  // none when the bar has no such hero; a hero whose cell is gone or taken is sent back.
  void Restore(UnitManager& units, GridManager& grid, const std::function<BaseHero*(int)>& pull) const;

  // The same deployment in the battle rules' terms (bar entries by hero ID, cells by column and
  // row), appended to *out. False when a hero is not in the bar the rules read from the level.
  bool ToRules(const rules::RulesBoard& board, rules::Deployment* out) const;

  bool empty() const { return heroes.empty(); }
  bool operator==(const DeploymentRecord&) const = default;

  std::vector<Hero> heroes;
};

}  // namespace gg
