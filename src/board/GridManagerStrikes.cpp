// The board's strikes and effects along a line of cells, as routines on the board's own
// component (so they go on while the hero that started them is hidden), and the strike of
// a single cell.
//
// Pace: both walks handle offset k at k x timeDelay after they start (offset 0 during the
// starting call). With `isObstacle` the first cell without a walkable tile, a hole as well
// as an obstacle, ends the line: the effect walk places its end effects there, the strike
// walk reports its end `delayActionDone` later. Without it such cells are passed over but
// still take their turn. Units never block: each unit on the line is struck once for every
// offset that reaches it.
#include "board/GridManager.h"

#include "board/Tile.h"
#include "frame/Collaborator.h"
#include "frame/FxPooling.h"
#include "platform/Engine.h"
#include "skills/EffectTemplates.h"
#include "units/BaseUnit.h"

namespace gg {

namespace {

// Every named effect at `at`, in list order, each with its template's own rotation.
void PlaceEffects(Engine& engine, const std::vector<std::string>& names, Vec2 at) {
  FxPooling* pool = Found(engine, FxPooling::Instance());
  if (!pool) return;
  for (const std::string& name : names) {
    const GameObject* tpl = EffectTemplates::Get(engine, name);
    if (tpl) pool->GetFx(tpl, at, tpl->transform()->localRotation());
  }
}

}  // namespace

void GridManager::spawnEffectAtk(Vec2 center, std::vector<Vec2> skillGrid, bool isObstacle,
                                 std::vector<std::string> fxStartTiles, std::vector<std::string> fxTiles,
                                 std::vector<std::string> fxEndTiles, float timeDelay) {
  StartRoutine(spawnEffectAtkDelay(center, std::move(skillGrid), isObstacle, std::move(fxStartTiles),
                                   std::move(fxTiles), std::move(fxEndTiles), timeDelay));
}

Routine GridManager::spawnEffectAtkDelay(Vec2 center, std::vector<Vec2> skillGrid, bool isObstacle,
                                         std::vector<std::string> fxStartTiles, std::vector<std::string> fxTiles,
                                         std::vector<std::string> fxEndTiles, float timeDelay) {
  if (!GetTileAtPosition(center)) co_return;
  PlaceEffects(*engine(), fxStartTiles, center);
  for (Vec2 offset : skillGrid) {
    const Vec2 cell = center + offset;
    Tile* t = GetTileAtPosition(cell);
    const bool open = t && t->Walkable();
    if (isObstacle && !open) {
      PlaceEffects(*engine(), fxEndTiles, cell);
      co_return;
    }
    if (open) PlaceEffects(*engine(), fxTiles, cell);
    co_await WaitSeconds{timeDelay};
  }
}

void GridManager::AtkGrid(Vec2 center, std::vector<Vec2> skillGrid, bool isObstacle, float timeDelay,
                          float delayActionDone, std::function<void()> onDoneAtk) {
  StartRoutine(AtkGridDelay(center, std::move(skillGrid), isObstacle, timeDelay, delayActionDone,
                            std::move(onDoneAtk)));
}

Routine GridManager::AtkGridDelay(Vec2 center, std::vector<Vec2> skillGrid, bool isObstacle, float timeDelay,
                                  float delayActionDone, std::function<void()> onDoneAtk) {
  if (!GetTileAtPosition(center)) co_return;
  for (Vec2 offset : skillGrid) {
    Tile* t = GetTileAtPosition(center + offset);
    if (isObstacle && !(t && t->Walkable())) break;
    if (t && t->OccupiedUnit) AtkTile(t);
    co_await WaitSeconds{timeDelay};
  }
  co_await WaitSeconds{delayActionDone};
  if (onDoneAtk) onDoneAtk();
}

bool GridManager::AtkTile(Tile* tile) {
  if (!tile || !tile->OccupiedUnit) return false;
  tile->OccupiedUnit->GetHit(1, {}, {});
  return true;
}

}  // namespace gg
