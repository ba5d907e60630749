// Effect and strike walks along lines of cells.
#include "board/CellStrikes.h"

#include "board/GridManager.h"
#include "board/Tile.h"
#include "board/TileOccupant.h"
#include "frame/FxPooling.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"

namespace gg {

Tile* CellStrikes::TileAt(Vec2 cell) const {
  const GridManager* grid = board.get();
  return grid ? grid->GetTileAtPosition(cell) : nullptr;
}

void CellStrikes::PlaceEffects(const EffectList& templates, Vec2 at) {
  GridManager* grid = board.get();
  FxPooling* pool = grid ? grid->effects.get() : nullptr;
  if (!pool) {
    // An empty list needs no pool, so its absence is logged only when there was something to
    // place.
    if (!templates.empty()) engine()->log().ErrorOnce("FxPooling == null (GridManager.effects)");
    return;
  }
  for (const ObjRef& ref : templates)
    if (const GameObject* tpl = ref.get()) pool->GetFx(tpl, at, tpl->transform()->localRotation());
}

void CellStrikes::spawnEffectAtk(Vec2 center, CellLine line, CellEffects fx, float timeDelay) {
  // The line and the effects are moved into the routine's own parameters, because the walk
  // outlives this call: references to the caller's lists could dangle after the first wait.
  StartRoutine(spawnEffectAtkDelay(center, std::move(line), std::move(fx), timeDelay));
}

Routine CellStrikes::spawnEffectAtkDelay(Vec2 center, CellLine line, CellEffects fx, float timeDelay) {
  if (!TileAt(center)) co_return;
  PlaceEffects(fx.start, center);
  for (Vec2 cell : line.cells) {
    // The tile is looked up afresh on each step, so no tile pointer is carried across a wait
    // during which the board may change.
    Tile* t = TileAt(cell);
    const bool open = t && t->Walkable();
    if (line.stopAtObstacle && !open) {
      PlaceEffects(fx.end, cell);
      co_return;
    }
    if (open) PlaceEffects(fx.each, cell);
    co_await WaitSeconds{timeDelay};
  }
}

void CellStrikes::AtkGrid(Vec2 center, CellLine line, float timeDelay, float delayActionDone, Action onDoneAtk) {
  StartRoutine(AtkGridDelay(center, std::move(line), timeDelay, delayActionDone, std::move(onDoneAtk)));
}

Routine CellStrikes::AtkGridDelay(Vec2 center, CellLine line, float timeDelay, float delayActionDone,
                                  Action onDoneAtk) {
  if (!TileAt(center)) co_return;
  for (Vec2 cell : line.cells) {
    Tile* t = TileAt(cell);
    // Leaves the loop rather than the routine, so a line cut short still reports its end through
    // onDoneAtk.
    if (line.stopAtObstacle && !(t && t->Walkable())) break;
    if (t && t->OccupiedUnit) AtkTile(t);
    co_await WaitSeconds{timeDelay};
  }
  // This wait adds to the one after the last cell. Three open cells with timeDelay 0.1 and
  // delayActionDone 0.5 are handled at 0, 0.1 and 0.2, and onDoneAtk runs at about 0.8.
  co_await WaitSeconds{delayActionDone};
  if (onDoneAtk) onDoneAtk();
}

bool CellStrikes::AtkTile(Tile* tile) {
  if (!tile || !tile->OccupiedUnit) return false;
  tile->OccupiedUnit->TakeStrike();
  return true;
}

void CellStrikes::RemapRefs(RefRemapper& m) { m(board); }

}  // namespace gg
