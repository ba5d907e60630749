// Where the live controls stand on screen, for the pieces of the interface that place
// themselves around them (the board's framing, the tutorial panel) and for the runner's
// layout report.
#pragma once
#include <climits>
#include <vector>

#include "platform/ui/Rect.h"

namespace gg {

class Engine;
class GameObject;

struct ScreenControl {
  GameObject* object = nullptr;
  Rect rect;  // screen pixels, origin bottom-left: the part that shows (a scroll view clips the rest)
  int canvasOrder = 0;
};

// Every control a finger can meet — an object that takes the pointer (a Graphic that is a
// raycast target) with a Button, or with an EventTrigger inside a scroll view, active in the hierarchy of a live root canvas whose sorting order is below
// `belowCanvasOrder` — in
// drawing order (back to front). A control shrunk away to grow in later counts with its full
// box; a control clipped out of its scroll view does not count.
std::vector<ScreenControl> LiveControls(Engine& engine, int belowCanvasOrder = INT_MAX);
// The same into `out` (cleared first), for callers that keep a list.
void LiveControls(Engine& engine, int belowCanvasOrder, std::vector<ScreenControl>& out);

// Whether the two boxes share more than an edge.
bool Overlaps(const Rect& a, const Rect& b);

}  // namespace gg
