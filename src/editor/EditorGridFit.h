// The editor grid's layout: a fixed column count, and cells sized (with gaps that shrink
// with them) so that the whole grid fits the grid's box.
#pragma once

namespace gg {

class GridLayoutGroup;

class EditorGridFit {
 public:
  static void Fit(GridLayoutGroup& layout, int columns, int rows);
};

}  // namespace gg
