// The level text of the editor's grid: each cell's name is its code, rows are written up to
// their last cell, and the no-cell places past a row's end are left out.
#pragma once
#include <string>
#include <vector>

#include "platform/Ref.h"

namespace gg {

class Image;

class EditorGridText {
 public:
  using Cells = std::vector<std::vector<Ref<Image>>>;  // by row, then column

  // Rows 0..height-1 of cells 0..width-1, each cell's name as it is: "[[-2,0],[0,0]]", no
  // spaces or line breaks. A row ends at its last cell that is not a no-cell place.
  static std::string Build(const Cells& rows, int width, int height);
  // Why the grid cannot be written as a level text (a no-cell place with cells after it in
  // its row), or empty when it can.
  static std::string Unwritable(const Cells& rows, int width, int height);
};

}  // namespace gg
