// Where the board stands on screen.
#pragma once
#include "platform/ui/Rect.h"

namespace gg {

class Camera;
class GridManager;

// Room above the top row for what stands over it: a unit's hearts reach about a quarter of a
// cell above its tile.
constexpr float kBoardHeadroom = 0.3f;

// The board's cells seen through the camera, in screen pixels (origin bottom-left), with
// `headroom` cells above the top row; empty while no board is built.
Rect BoardScreenRect(const GridManager& grid, const Camera& camera, float headroom = kBoardHeadroom);

}  // namespace gg
