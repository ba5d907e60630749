// The base of layout groups: components that size and place the active children of their
// element (those with a box and not marked ignoreLayout) inside its box, less the padding,
// aligned by childAlignment when they take less room than there is. Children are placed by
// anchoring them to the parent's left and top edges, as the groups of authored scenes do.
//
// Groups also report the size they would like (min, preferred, flexible) from their
// children, which ContentSizeFitter and enclosing groups use.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Rect.h"

namespace gg {

class RectTransform;

class LayoutGroup : public ComponentKind<LayoutGroup> {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  virtual float MinSize(int axis) const = 0;
  virtual float PreferredSize(int axis) const = 0;
  virtual float FlexibleSize(int axis) const { return 0; }
  // Sizes and places the children in this element's current box.
  virtual void SetLayout() = 0;

  RectTransform* rectTransform() const;
  // The children it places, in order. The list is this group's own, refilled by each call
  // (the same children give the same list, so a nested call leaves a walk over it intact).
  const std::vector<RectTransform*>& rectChildren() const;

 protected:
  // Offset from the parent's leading edge (left, or top) of content of that size.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
 private:
  mutable std::vector<RectTransform*> rectChildren_;
};

}  // namespace gg
