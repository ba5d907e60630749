// The cells a hero's skill strikes (see StrikeReach.h).
#include "rules/StrikeReach.h"

namespace gg::rules {

namespace {

// Offsets count y upward while rows count downward, hence the minus: from column 2, row 3, offset
// (1, 1) gives column 3, row 2.
Cell StrikeCellAt(Cell c, Offset o) { return {c.col + o.x, c.row - o.y}; }

}  // namespace

// Cells reached twice are listed twice, since nothing here removes repeats.
std::vector<int> StrikeCells(const RulesBoard& b, const UnitRules& r, Cell at, int direction) {
  std::vector<int> out;
  auto add = [&](Cell c) {
    if (b.Walkable(c)) out.push_back(b.Index(c));
  };
  // A cell without a tile is passed; a tile nothing can stand on ends the line.
  auto line = [&](const std::vector<Offset>& cells) {
    for (Offset o : cells) {
      const Cell c = StrikeCellAt(at, o);
      if (!b.HasTile(c)) continue;
      if (!b.Walkable(c)) break;
      add(c);
    }
  };
  const std::vector<Offset> walk = r.Walk(direction);
  switch (r.script) {
    case Script::Voruzo:
    case Script::Daror:
      line(walk);
      break;
    case Script::Dodid:
      for (Offset o : walk) {
        const Cell c = StrikeCellAt(at, o);
        if (!b.HasTile(c)) continue;
        // When `isObstacle` is false the walk goes on past the blocked tile, which `add` still
        // leaves out.
        if (!b.Walkable(c) && r.isObstacle) break;
        add(c);
      }
      break;
    case Script::Base: {
      auto one = [&](const std::vector<Offset>& cells) {
        for (Offset o : cells) {
          const Cell c = StrikeCellAt(at, o);
          // With no HasTile test first, whatever Walkable rejects ends this direction.
          if (r.isObstacle && !b.Walkable(c)) break;
          add(c);
        }
      };
      if (r.canChangeDirection) one(walk);
      else
        for (const auto& d : r.directions) one(d);
      break;
    }
    case Script::Viduzozav:
      for (const auto& d : r.directions) line(d);
      break;
    case Script::Vazuv:
      // Nothing ends this walk early; unwalkable cells are just dropped.
      for (Offset o : walk) add(StrikeCellAt(at, o));
      break;
  }
  return out;
}

}  // namespace gg::rules
