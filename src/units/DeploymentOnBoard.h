// The live board's deployment in the rules' one form (rules::Deployment): taken from the unit
// manager's heroes in pull order (the order they strike in), and put back through the same
// steps a player's pointer takes (pull from the bar, land on a tile, a tap a turn), so the
// trace shows a restored deployment as it shows a played one.
#pragma once
#include <functional>
#include <vector>

#include "rules/Deployment.h"
#include "rules/RulesBoard.h"

namespace gg {

class BaseHero;
class GridManager;
class Tile;
class UnitManager;

class DeploymentOnBoard {
 public:
  // The heroes standing on the board now, in pull order, as a deployment of `board` (bar
  // entries by hero ID, cells by column and row); a held hero without a cell is left out.
  // False, and *out partly filled, when a hero is not in the bar the rules read from the level.
  static bool Capture(const UnitManager& units, const rules::RulesBoard& board, rules::Deployment* out);
  // Appends `hero` as standing on `tile`, as the first bar entry of its ID not yet in
  // *usedBar (sized to the bar), which it then marks. False when there is none.
  static bool Add(const rules::RulesBoard& board, const BaseHero& hero, const Tile& tile, std::vector<bool>* usedBar,
                  rules::Deployment* out);

  // Puts `deployment` of `board` back on a board in deployment that has none yet. `pull` takes
  // hero ID's button out of the bar and returns the hero it created (selected, under the
  // pointer), or none when the bar has no such hero; a hero whose cell is gone or taken is
  // sent back.
  static void Restore(const rules::Deployment& deployment, const rules::RulesBoard& board, UnitManager& units,
                      GridManager& grid, const std::function<BaseHero*(int)>& pull);
};

}  // namespace gg
