// The sizes an element asks of the layout along an axis (0 horizontal, 1 vertical), from
// what it carries: a LayoutElement's set values win; otherwise the largest of its layout
// group's and its graphics' (text extent, sprite size). Preferred is never below min.
#pragma once

namespace gg {

class RectTransform;

struct LayoutUtility {
  static float GetMinSize(const RectTransform* rt, int axis);
  static float GetPreferredSize(const RectTransform* rt, int axis);
  static float GetFlexibleSize(const RectTransform* rt, int axis);
};

}  // namespace gg
