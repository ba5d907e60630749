// A line of board cells in the order a skill visits them, and whether a cell without a
// walkable tile (a hole or an obstacle) ends it. The unit that reaches the cells works out
// the line (its pattern moved to where it stands); the board walks it for previews, effects
// and strikes, and knows which cells are open.
#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/RecycledAllocator.h"

namespace gg {

struct CellLine {
  // Whole-number cell positions, world (c, -r). Lines are made at every skill start and
  // dropped when their walk ends: the storage is recycled.
  std::vector<Vec2, RecycledAllocator<Vec2>> cells;
  bool stopAtObstacle = true;   // the first cell that is not open ends the walk

  // The offsets (whole cells, +x right, +y up) moved to `center`.
  static CellLine From(Vec2 center, const std::vector<Vec2>& offsets, bool stopAtObstacle) {
    CellLine line;
    line.stopAtObstacle = stopAtObstacle;
    line.cells.reserve(offsets.size());
    for (Vec2 offset : offsets) line.cells.push_back(center + offset);
    return line;
  }
};

}  // namespace gg
