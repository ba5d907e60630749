// The board's skill-range preview: which cells a hero's skill would strike from a cell,
// marked through the tiles' preview counts, and the preview that follows a dragged hero.
//
// Every preview added is later removed by a call with the same hero and center, so the
// counts stay balanced; a walk visits the same cells on both calls as long as the hero's
// direction has not changed in between (the direction change itself is bracketed by
// showHighLightedPos(false) / (true)).
#include "board/GridManager.h"

#include "board/Tile.h"
#include "frame/Collaborator.h"
#include "units/BaseHero.h"
#include "units/SkillController.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

Vec2 TilePosition(const Tile* tile) { return tile->transform()->position().xy(); }

BaseHero* DraggedHero(Engine& e) {
  UnitManager* units = Found(e, UnitManager::Instance());
  return units ? units->SelectedHero.get() : nullptr;
}

// One walk over an offset list from `center`; answers the last cell it marked (or center).
Vec2 PreviewWalk(const GridManager& grid, Vec2 center, const std::vector<Vec2>& offsets, bool stopAtObstacle,
                 bool isShow) {
  Vec2 last = center;
  for (Vec2 offset : offsets) {
    const Vec2 cell = center + offset;
    Tile* t = grid.GetTileAtPosition(cell);
    // A hole neither stops the preview nor is marked.
    if (!t) continue;
    if (stopAtObstacle && !t->Walkable()) break;
    t->ShowSkillRange(isShow);
    last = cell;
  }
  return last;
}

}  // namespace

void GridManager::showSkillRange(Vec2 center, BaseUnit* unit, Vec2& nearestPoint, bool isShow) {
  nearestPoint = center;
  Tile* start = GetTileAtPosition(center);
  if (!unit || !start || !start->Walkable()) return;
  // The obstacle rule is the current grid's; for a hero that cannot turn that is the first
  // direction's, applied to every direction.
  const SkillGrid current = unit->getSkillGrid();
  if (unit->isCanChangeDir() || !unit->skillController) {
    nearestPoint = PreviewWalk(*this, center, current._skillGrid, current.isObstacle, isShow);
    return;
  }
  for (const SkillGrid& direction : unit->skillController->_skillDir)
    nearestPoint = PreviewWalk(*this, center, direction._skillGrid, current.isObstacle, isShow);
}

void GridManager::showSkillRange(Vec2 center, BaseUnit* b, bool isShow) {
  Vec2 ignored;
  showSkillRange(center, b, ignored, isShow);
}

void GridManager::SetSelectedTile(Tile* tile) {
  Tile* current = _selectedTile.get();
  if (current && tile && current == tile) return;
  BaseHero* hero = DraggedHero(*engine());
  if (current && hero) {
    showSkillRange(TilePosition(current), hero, false);
    current->showHighLight(false);
  }
  _selectedTile = tile;
  // The preview shown here stays as the hero's standing preview when it is dropped here;
  // picking it up and leaving this tile removes it again.
  if (tile && hero) {
    showSkillRange(TilePosition(tile), hero, true);
    tile->showHighLight(true);
  }
}

void GridManager::showHighLightedPos(bool isShow) {
  UnitManager* units = Found(*engine(), UnitManager::Instance());
  if (!units) return;
  // A copy: previews never change the list, but a hero destroyed meanwhile reads as absent.
  const std::vector<Ref<BaseHero>> heroes = units->heroesUnits();
  for (const Ref<BaseHero>& ref : heroes) {
    BaseHero* hero = ref.get();
    Tile* tile = hero ? hero->OccupiedTile.get() : nullptr;
    if (!tile) continue;
    showSkillRange(TilePosition(tile), hero, isShow);
    tile->showHighLight(isShow);
  }
}

}  // namespace gg
