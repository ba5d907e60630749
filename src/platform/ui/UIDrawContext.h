// What the interface walk hands a graphic when it draws: the element's box on screen, the
// transparency and clip it inherits, the effects on its object, and conversions into DrawList
// space (pixels, origin top-left, y down). Screen rectangles here are bottom-left based, like
// the pointer.
#pragma once
#include "platform/DrawList.h"
#include "platform/Math.h"
#include "platform/ScreenMapping.h"
#include "platform/ui/Rect.h"

namespace gg {

class Shadow;
class Outline;

struct UIDrawContext {
  Rect screenRect;            // the element's box
  Vec2 pixelScale{1, 1};      // pixels per unit of the element's box (absolute)
  float alpha = 1;            // canvas groups and open/close animations above and on it
  float screenHeight = 0;     // of the DrawList
  bool clipped = false;       // children of masks and scroll viewports
  Rect clip;                  // screen pixels, valid when clipped
  const Shadow* shadow = nullptr;
  const Outline* outline = nullptr;
  // The element's own space (units, relative to its pivot) onto DrawList pixels; for graphics
  // that draw shapes of their own (skeletons on panels).
  ScreenMapping mapping;

  // A bottom-left screen rectangle as a DrawList box: top-left corner and size.
  Rect ToDrawList(const Rect& r) const { return {r.x, screenHeight - r.yMax(), r.width, r.height}; }
  Vec2 ToDrawList(Vec2 p) const { return {p.x, screenHeight - p.y}; }

  // Copies the inherited clip into a command; false when nothing of `r` can show.
  template <class Cmd>
  bool ApplyClip(Cmd& cmd, const Rect& r) const {
    if (!clipped) return true;
    Rect visible = Rect::Intersect(clip, r);
    if (visible.empty()) return false;
    Rect d = ToDrawList(clip);
    cmd.clipX = d.x;
    cmd.clipY = d.y;
    cmd.clipW = d.width;
    cmd.clipH = d.height;
    return true;
  }
};

}  // namespace gg
