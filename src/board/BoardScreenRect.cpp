// The board's box on screen.
#include "board/BoardScreenRect.h"

#include <algorithm>

#include "board/GridManager.h"
#include "platform/Camera.h"

namespace gg {

Rect BoardScreenRect(const GridManager& grid, const Camera& camera, float headroom) {
  if (grid.width() <= 0 || grid.height() <= 0) return {};
  // Cell (c, r) stands at world (c, -r), one unit a cell.
  Vec3 lo = camera.WorldToScreenPoint({-0.5f, -float(grid.height()) + 0.5f, 0});
  Vec3 hi = camera.WorldToScreenPoint({float(grid.width()) - 0.5f, 0.5f + headroom, 0});
  return Rect::MinMax({std::min(lo.x, hi.x), std::min(lo.y, hi.y)}, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

}  // namespace gg
