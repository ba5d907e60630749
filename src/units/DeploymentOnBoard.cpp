// Taking the deployment from the board and putting it back through the player's steps.
#include "units/DeploymentOnBoard.h"

#include <cmath>
#include <vector>

#include "board/CellPreview.h"
#include "board/GridManager.h"
#include "board/Tile.h"
#include "units/BaseHero.h"
#include "units/UnitManager.h"

namespace gg {

bool DeploymentOnBoard::Capture(const UnitManager& units, const rules::RulesBoard& board, rules::Deployment* out) {
  out->clear();
  std::vector<bool> used(board.bar().size(), false);
  for (const Ref<BaseHero>& ref : units.heroesUnits()) {
    const BaseHero* hero = ref.get();
    const Tile* tile = hero ? hero->OccupiedTile.get() : nullptr;
    if (!tile || !hero->UnitInfo || hero == units.SelectedHero.get()) continue;
    if (!Add(board, *hero, *tile, &used, out)) return false;
  }
  return true;
}

bool DeploymentOnBoard::Add(const rules::RulesBoard& board, const BaseHero& hero, const Tile& tile,
                            std::vector<bool>* usedBar, rules::Deployment* out) {
  if (!hero.UnitInfo) return false;
  std::vector<bool>& used = *usedBar;
  size_t bar = 0;
  while (bar < board.bar().size() && (used[bar] || board.bar()[bar]->id != hero.UnitInfo->ID)) ++bar;
  if (bar == board.bar().size()) return false;
  used[bar] = true;
  const rules::UnitRules& rules = *board.bar()[bar];
  const int choosable = rules.ChoosableDirections();
  const int direction = rules.canChangeDirection && choosable > 0 ? hero.getSkillGridID() % choosable : 0;
  const Vec2 at = tile.transform()->position().xy();
  out->push_back({int(bar), {int(std::lround(at.x)), int(std::lround(-at.y))}, direction});
  return true;
}

void DeploymentOnBoard::Restore(const rules::Deployment& deployment, const rules::RulesBoard& board,
                                UnitManager& units, GridManager& grid, const std::function<BaseHero*(int)>& pull) {
  for (const rules::HeroPlacement& p : deployment) {
    if (p.bar < 0 || size_t(p.bar) >= board.bar().size()) continue;
    BaseHero* hero = pull(board.bar()[size_t(p.bar)]->id);
    if (!hero) continue;
    Tile* tile = grid.GetTileAtPosition({float(p.cell.col), float(-p.cell.row)});
    if (!tile || !tile->Walkable() || tile->OccupiedUnit) {
      units.RemoveHero(hero);
      continue;
    }
    // As a drag over the tile (its preview shows) and a release there: the tile takes the
    // hero, the drag ends, and the preview stays as the hero's standing one. The drag comes
    // from off the board: a pointer resting over this tile (a key pressed after a drop
    // there) must not pass for the drag already being over it.
    grid.preview().ForgetSelectedTile();
    grid.SetSelectedTile(tile);
    tile->SetUnit(hero);
    units.SetSelectedHero(nullptr);
    grid.SetSelectedTile(nullptr);
    for (int i = 0; i < p.direction; ++i) tile->Tap();
  }
}

}  // namespace gg
