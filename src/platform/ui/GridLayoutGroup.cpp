// Grid cell counts and placement.
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <climits>

#include "platform/ui/RectTransform.h"

namespace gg {

namespace {
// Works out how many columns and rows a grid needs and gives each child the rectangle of one cell.
// MinSize and PreferredSize both go through SizeFor, which reports the room the grid asks for,
// while SetLayout divides the box it really has. When Flexible, the reported height is derived
// from the current width, so the width has to be settled before the height is asked for.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

float GridLayoutGroup::SizeFor(int axis, bool preferred) const {
  const int n = int(rectChildren().size());
  const int fixed = std::max(1, constraintCount);
  int count;
  if (axis == 0) {
    // Flexible reports one column as its minimum and a roughly square grid as its preference: 10
    // children give ceil(sqrt(10)) = 4 columns.
    if (constraint == Constraint::FixedColumnCount) count = fixed;
    else if (constraint == Constraint::FixedRowCount) count = CeilDiv(n, fixed);
    else count = preferred ? int(std::ceil(std::sqrt(float(n)))) : 1;
    // Each cell brings a gap and the last gap is taken off: 3 columns of 100 with spacing 10 need
    // 3 * 110 - 10 = 320, plus padding.
    return padding.horizontal() + (cellSize.x + spacing.x) * float(count) - spacing.x;
  }
  if (constraint == Constraint::FixedColumnCount) {
    count = CeilDiv(n, fixed);
  } else if (constraint == Constraint::FixedRowCount) {
    count = fixed;
  } else {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->size().x : 0;
    // The added spacing makes up for the last cell having no gap, and 0.001 keeps rounding from
    // losing a column that fits exactly: 320 wide gives floor(330.001 / 110) = 3.
    int perRow = std::max(1, int(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    count = CeilDiv(n, perRow);
  }
  return padding.vertical() + (cellSize.y + spacing.y) * float(count) - spacing.y;
}

float GridLayoutGroup::MinSize(int axis) const { return SizeFor(axis, false); }
float GridLayoutGroup::PreferredSize(int axis) const { return SizeFor(axis, true); }

void GridLayoutGroup::SetLayout() {
  RectTransform* rt = rectTransform();
  const std::vector<RectTransform*>& children = rectChildren();
  const int n = int(children.size());
  if (!rt || n == 0) return;
  const Vec2 size = rt->size();
  int countX = 1, countY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    countX = std::max(1, constraintCount);
    if (n > countX) countY = CeilDiv(n, countX);
  } else if (constraint == Constraint::FixedRowCount) {
    countY = std::max(1, constraintCount);
    if (n > countY) countX = CeilDiv(n, countY);
  } else {
    countX = cellSize.x + spacing.x <= 0
                 ? INT_MAX
                 : std::max(1, int(std::floor((size.x - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    countY = cellSize.y + spacing.y <= 0
                 ? INT_MAX
                 : std::max(1, int(std::floor((size.y - padding.vertical() + spacing.y + 0.001f) / (cellSize.y + spacing.y))));
  }
  // Relies on the order of Corner: odd values are the right corners, values from 2 up the lower
  // ones.
  const int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
  int perMain, actualX, actualY;
  if (startAxis == StartAxis::Horizontal) {
    perMain = countX;
    // Cut to the cells in use, so that alignment sees the occupied block: 2 children in 5 fixed
    // columns give actualX = 2.
    actualX = std::clamp(countX, 1, n);
    actualY = std::clamp(countY, 1, CeilDiv(n, perMain));
  } else {
    perMain = countY;
    actualY = std::clamp(countY, 1, n);
    actualX = std::clamp(countX, 1, CeilDiv(n, perMain));
  }
  const Vec2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                      float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
  const Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int x = startAxis == StartAxis::Horizontal ? i % perMain : i / perMain;
    int y = startAxis == StartAxis::Horizontal ? i / perMain : i % perMain;
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(children[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(x), cellSize.x);
    SetChildAlongAxis(children[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(y), cellSize.y);
  }
}

}  // namespace gg
