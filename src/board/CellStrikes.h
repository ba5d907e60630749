// The strikes and effects along a line of cells, as routines on the board's object (so they
// go on while the hero that started them is hidden), and the strike of a single cell. A
// component beside the GridManager, made by it.
//
// Pace: both walks handle cell k at k x timeDelay after they start (cell 0 during the
// starting call). In a line that stops at obstacles the first cell without a walkable tile,
// a hole as well as an obstacle, ends the line: the effect walk places its end effects
// there, the strike walk reports its end `delayActionDone` later. Otherwise such cells are
// passed over but still take their turn. Units never block: each unit on the line is struck
// once for every cell of the line that reaches it.
#pragma once
#include <functional>

#include "board/CellEffects.h"
#include "board/CellLine.h"
#include "platform/Action.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace gg {

class GridManager;
class RefRemapper;
class Tile;

class CellStrikes : public ComponentT<CellStrikes> {
 public:
  Ref<GridManager> board;

  // The effects along `line`, started at once; nothing without a tile at `center`.
  void spawnEffectAtk(Vec2 center, CellLine line, CellEffects fx, float timeDelay);
  // The strikes along `line`, then `onDoneAtk` (may be empty) `delayActionDone` after the
  // walk ends; nothing at all without a tile at `center`.
  void AtkGrid(Vec2 center, CellLine line, float timeDelay, float delayActionDone, Action onDoneAtk);
  // One hit on the tile's occupant; false when there is none (a destroyed unit counts as none).
  bool AtkTile(Tile* tile);

  void RemapRefs(RefRemapper& m) override;

 private:
  Routine spawnEffectAtkDelay(Vec2 center, CellLine line, CellEffects fx, float timeDelay);
  Routine AtkGridDelay(Vec2 center, CellLine line, float timeDelay, float delayActionDone, Action onDoneAtk);
  // Every effect at `at`, in list order, each with its template's own rotation.
  void PlaceEffects(const EffectList& templates, Vec2 at);
  Tile* TileAt(Vec2 cell) const;
};

}  // namespace gg
