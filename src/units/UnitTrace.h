// The trace events about units: created, struck, removed. Cells are [column, row] of the level
// text (the board position x = c, y = -r), null for a unit that stands on no tile.
#pragma once
#include "platform/EngineSystem.h"
#include "platform/Trace.h"

namespace gg {

class BaseUnit;
class Tile;

// The run's unit serial numbers (uid in the trace): one counter per engine, so a reloaded
// scene goes on counting. Reached as engine.Service<UnitSerials>().
struct UnitSerials : EngineSystem {
  int last = 0;
  int Next() { return ++last; }
};

Trace::Event CellJson(const Tile* tile);
// {"ev":"unit","uid","name","faction","id","cell","hp"}, `cell` the tile it is made for.
void TraceUnitCreated(const BaseUnit& unit, const Tile* cell);
// {"ev":"hit","uid","cell","hp"}, `hp` the hit points after the strike.
void TraceHit(const BaseUnit& unit, int hp);
// {"ev":"removed","uid"}
void TraceRemoved(const BaseUnit& unit);

}  // namespace gg
