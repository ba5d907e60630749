// Unit trace events.
#include "units/UnitTrace.h"

#include <cmath>

#include "board/Tile.h"
#include "platform/Engine.h"
#include "units/BaseUnit.h"
#include "units/HPController.h"
#include "units/UnitInfo.h"

namespace gg {

// Writes a unit's creation, hits and removal to the engine's trace, tied together by its uid. Each
// function returns before building an event when there is no engine or tracing is off. Cells are
// rounded, not cut off, so 2.9999 is written as 3; no tile gives null.
Trace::Event CellJson(const Tile* tile) {
  if (!tile) return nullptr;
  Vec2 c = tile->cell();
  return Trace::Event::array({int(std::lround(c.x)), int(std::lround(c.y))});
}

void TraceUnitCreated(const BaseUnit& unit, const Tile* cell) {
  Engine* e = unit.engine();
  if (!e || !e->trace().enabled()) return;
  // Data and hit points may both be absent: the object's own name and zeros then stand in.
  const HPController* hp = unit.hpController.get();
  const UnitInfo* info = unit.UnitInfo.get();
  e->trace().Emit("unit", {{"uid", unit.uid},
                           {"name", info ? info->nameHero : unit.gameObject()->name()},
                           {"faction", FactionName(unit.faction())},
                           {"id", info ? info->ID : 0},
                           {"cell", CellJson(cell)},
                           {"hp", hp ? hp->currentValue : 0}});
}

// The caller supplies hp; it is not read from the unit's controller.
void TraceHit(const BaseUnit& unit, int hp) {
  Engine* e = unit.engine();
  if (!e || !e->trace().enabled()) return;
  e->trace().Emit("hit", {{"uid", unit.uid}, {"cell", CellJson(unit.OccupiedTile.get())}, {"hp", hp}});
}

void TraceRemoved(const BaseUnit& unit) {
  Engine* e = unit.engine();
  if (!e || !e->trace().enabled()) return;
  e->trace().Emit("removed", {{"uid", unit.uid}});
}

}  // namespace gg
