// Where the board stands on screen.
#pragma once
#include "platform/ui/Rect.h"

namespace gg {

class Camera;
class GridManager;

// Room kept above the top row's tiles. A unit's head and an enemy's hearts reach a quarter of a
// cell above its tile; the room covers the part that matters (a hat's tip may pass under a
// control's rim) and keeps the framing of the shipped portrait boards as it is.
constexpr float kBoardHeadroom = 0.1f;

// The board's cells seen through the camera, in screen pixels (origin bottom-left), with
// `headroom` cells above the top row; empty while no board is built.
Rect BoardScreenRect(const GridManager& grid, const Camera& camera, float headroom = kBoardHeadroom);

}  // namespace gg
