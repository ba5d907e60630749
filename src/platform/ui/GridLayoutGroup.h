// Lays children out in a grid of equal cells, filling rows first (startAxis Horizontal) or
// columns first, from startCorner. The column (or row) count is fixed by the constraint or,
// when Flexible, as many as fit the box. The grid as a whole is aligned by childAlignment.
#pragma once
#include "platform/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace gg {

class GridLayoutGroup : public ComponentT<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  Corner startCorner = Corner::UpperLeft;
  StartAxis startAxis = StartAxis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  float MinSize(int axis) const override;
  float PreferredSize(int axis) const override;
  void SetLayout() override;

 private:
  float SizeFor(int axis, bool preferred) const;
};

}  // namespace gg
