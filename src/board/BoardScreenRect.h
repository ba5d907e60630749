// Where the board stands on screen.
#pragma once
#include "platform/ui/Rect.h"

namespace gg {

class Camera;
class GridManager;

// Room kept above the top row's tiles: a standing unit's head reaches 0.3 of a cell above its
// tile (its marks stay inside the tile), so a top-row unit never reaches under a control.
constexpr float kBoardHeadroom = 0.32f;

// The board's cells seen through the camera, in screen pixels (origin bottom-left), with
// `headroom` cells above the top row; empty while no board is built.
Rect BoardScreenRect(const GridManager& grid, const Camera& camera, float headroom = kBoardHeadroom);

}  // namespace gg
