// Sizing the editor's cells to its grid box (see EditorGridFit.h).
#include "editor/EditorGridFit.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace gg {

void EditorGridFit::Fit(GridLayoutGroup& layout, int columns, int rows) {
  GridLayoutGroup* g = &layout;
  columns = std::max(1, columns);
  rows = std::max(1, rows);
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = columns;
  RectTransform* box = g->rectTransform();
  if (!box) return;
  Vec2 area = box->size();
  area.x -= g->padding.horizontal();
  area.y -= g->padding.vertical();
  const int most = std::max(columns, rows);
  // Gaps shrink with the cell so that a large grid still fits.
  const float gap = std::clamp(std::floor(std::min(area.x, area.y) / float(most) * 0.06f), 1.0f, 8.0f);
  const float cell = std::floor(std::min((area.x - gap * float(columns - 1)) / float(columns),
                                         (area.y - gap * float(rows - 1)) / float(rows)));
  g->cellSize = {std::max(cell, 1.0f), std::max(cell, 1.0f)};
  g->spacing = {gap, gap};
}

}  // namespace gg
