// Lays children out in one row (horizontal) or one column (vertical), `spacing` apart.
//
// Along the row each child takes its size — its sizeDelta, or its preferred size when the
// group controls child size on that axis — and leftover room goes to children with flexible
// size (every child when childForceExpand is set: uncontrolled children keep their size and
// the room spreads them out). Across the row a child fills the inner height when controlled
// and flexible, else keeps or takes its preferred size, aligned by childAlignment.
#pragma once
#include "platform/ui/LayoutGroup.h"

namespace gg {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;
  bool childControlWidth = false;
  bool childControlHeight = false;

  float MinSize(int axis) const override { return Totals(axis).min; }
  float PreferredSize(int axis) const override { return Totals(axis).preferred; }
  float FlexibleSize(int axis) const override { return Totals(axis).flexible; }
  void SetLayout() override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct Sizes { float min = 0, preferred = 0, flexible = 0; };
  Sizes ChildSizes(const RectTransform* child, int axis) const;
  Sizes Totals(int axis) const;
  void SetAlongAxis(int axis);
  bool vertical_;
};

}  // namespace gg
