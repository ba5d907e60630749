// Taking a deployment from the board and putting it back through the player's steps.
#include "units/DeploymentRecord.h"

#include <cmath>

#include "board/GridManager.h"
#include "board/Tile.h"
#include "units/BaseHero.h"
#include "units/UnitManager.h"

namespace gg {

DeploymentRecord DeploymentRecord::Capture(const UnitManager& units) {
  DeploymentRecord record;
  for (const Ref<BaseHero>& ref : units.heroesUnits()) {
    const BaseHero* hero = ref.get();
    const Tile* tile = hero ? hero->OccupiedTile.get() : nullptr;
    if (!tile || !hero->UnitInfo || hero == units.SelectedHero.get()) continue;
    record.heroes.push_back({hero->UnitInfo->ID, tile->transform()->position().xy(), hero->getSkillGridID()});
  }
  return record;
}

void DeploymentRecord::Restore(UnitManager& units, GridManager& grid, const std::function<BaseHero*(int)>& pull) const {
  for (const Hero& h : heroes) {
    BaseHero* hero = pull(h.id);
    if (!hero) continue;
    Tile* tile = grid.GetTileAtPosition(h.cell);
    if (!tile || !tile->Walkable() || tile->OccupiedUnit) {
      units.RemoveHero(hero);
      continue;
    }
    // As a drag over the tile (its preview shows) and a release there: the tile takes the
    // hero, the drag ends, and the preview stays as the hero's standing one.
    grid.SetSelectedTile(tile);
    tile->SetUnit(hero);
    units.SetSelectedHero(nullptr);
    grid.SetSelectedTile(nullptr);
    for (int i = 0; i < h.direction; ++i) tile->Tap();
  }
}

bool DeploymentRecord::ToRules(const rules::RulesBoard& board, rules::Deployment* out) const {
  std::vector<bool> used(board.bar().size(), false);
  for (const Hero& h : heroes) {
    size_t bar = 0;
    while (bar < board.bar().size() && (used[bar] || board.bar()[bar]->id != h.id)) ++bar;
    if (bar == board.bar().size()) return false;
    used[bar] = true;
    const rules::UnitRules& rules = *board.bar()[bar];
    const int choosable = rules.ChoosableDirections();
    const int direction = rules.canChangeDirection && choosable > 0 ? h.direction % choosable : 0;
    out->push_back({int(bar), {int(std::lround(h.cell.x)), int(std::lround(-h.cell.y))}, direction});
  }
  return true;
}

}  // namespace gg
