// Row and column layout along and across the main axis.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"

namespace gg {

// Measures and places children in a single line, with vertical_ telling which axis is the main
// one. ChildSizes gives one child's sizes on an axis, Totals combines them into what the group
// reports, and SetAlongAxis uses both to share out the box. SetLayout does widths before heights,
// so the children's new widths are in place when their heights are measured.
HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, int axis) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  Sizes s;
  if (!control) {
    s.min = s.preferred = Axis(child->sizeDelta(), axis);
  } else {
    s.min = LayoutUtility::GetMinSize(child, axis);
    s.preferred = LayoutUtility::GetPreferredSize(child, axis);
    s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Forced expansion counts as a flexible size of at least 1, so a child that asks for nothing
  // still gets a share of the surplus.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  // True when the axis asked for is not the main one: the width of a column or the height of a
  // row.
  const bool across = vertical_ != (axis == 1);
  Sizes t{pad, pad, 0};
  const std::vector<RectTransform*>& children = rectChildren();
  for (RectTransform* child : children) {
    Sizes s = ChildSizes(child, axis);
    // Across the line the largest child decides; along it the sizes add up.
    if (across) {
      t.min = std::max(s.min + pad, t.min);
      t.preferred = std::max(s.preferred + pad, t.preferred);
      t.flexible = std::max(s.flexible, t.flexible);
    } else {
      t.min += s.min + spacing;
      t.preferred += s.preferred + spacing;
      t.flexible += s.flexible;
    }
  }
  // The loop added a gap after each child, so the last one comes off; with no children there is
  // none to remove.
  if (!across && !children.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

void HorizontalOrVerticalLayoutGroup::SetAlongAxis(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  const float size = Axis(rt->size(), axis);
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const float align = AlignmentOnAxis(axis);
  const bool across = vertical_ != (axis == 1);
  const std::vector<RectTransform*>& children = rectChildren();
  if (across) {
    const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    for (RectTransform* child : children) {
      Sizes s = ChildSizes(child, axis);
      // With inner room 80, min 20 and preferred 50, an inflexible child gets 50 and a flexible
      // one 80.
      const float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      const float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        const float inCell = (required - Axis(child->sizeDelta(), axis)) * align;
        SetChildAlongAxis(child, axis, start + inCell);
      }
    }
    return;
  }
  Sizes total = Totals(axis);
  float pos = axis == 0 ? padding.left : padding.top;
  float perFlexible = 0;
  const float surplus = size - total.preferred;
  if (surplus > 0) {
    // GetStartOffset adds the padding again, so it is taken out of the total here.
    if (total.flexible == 0) pos = GetStartOffset(axis, total.preferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
    else perFlexible = surplus / total.flexible;
  }
  float minMaxLerp = 0;
  // Between min and preferred totals all children shrink by the same fraction: totals of 100 and
  // 200 in a box of 150 give 0.5, and a child of 40 to 80 gets 60. Equal totals would divide by
  // zero.
  if (total.min != total.preferred) minMaxLerp = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
  for (RectTransform* child : children) {
    Sizes s = ChildSizes(child, axis);
    float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * perFlexible;
    if (control) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      // An uncontrolled child keeps its own size and is aligned inside its slot, while pos still
      // advances by the whole slot.
      const float inCell = (childSize - Axis(child->sizeDelta(), axis)) * align;
      SetChildAlongAxis(child, axis, pos + inCell);
    }
    pos += childSize + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  SetAlongAxis(0);
  SetAlongAxis(1);
}

}  // namespace gg
