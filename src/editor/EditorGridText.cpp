// The editor grid's level text (see EditorGridText.h).
#include "editor/EditorGridText.h"

#include <algorithm>

#include "editor/MapGenerate.h"
#include "platform/ui/Image.h"

namespace gg {

// Turns the painted cells into the level text and tells when that text would not match the board.
// Build leaves out no-cell places, so a cell painted after a gap would slide left in the written
// row. Unwritable looks for that case and names the gap; an empty answer means the cells keep
// their columns.
std::string EditorGridText::Build(const Cells& rows, int width, int height) {
  std::string text = "[";
  for (int r = 0; r < height && size_t(r) < rows.size(); ++r) {
    if (r > 0) text += ",";
    text += "[";
    const auto& cells = rows[size_t(r)];
    // The row ends after its last cell; the no-cell places past it are not written.
    int end = std::min(width, int(cells.size()));
    while (end > 0 && (!cells[size_t(end - 1)] || cells[size_t(end - 1)]->gameObject()->name() == MapGenerate::kNoCell)) --end;
    // The comma hangs on this flag and not on c, because a skipped place must not leave a comma
    // behind.
    bool first = true;
    for (int c = 0; c < end; ++c) {
      Image* cell = cells[size_t(c)].get();
      if (!cell || cell->gameObject()->name() == MapGenerate::kNoCell) continue;
      if (!first) text += ",";
      first = false;
      text += cell->gameObject()->name();
    }
    text += "]";
  }
  return text + "]";
}

std::string EditorGridText::Unwritable(const Cells& rows, int width, int height) {
  for (int r = 0; r < height && size_t(r) < rows.size(); ++r) {
    const auto& cells = rows[size_t(r)];
    // Column of the row's first no-cell place, or -1 so far. With cells at columns 0 and 2 only,
    // gap becomes 1 and column 2 triggers the message.
    int gap = -1;
    for (int c = 0; c < width && size_t(c) < cells.size(); ++c) {
      const Image* cell = cells[size_t(c)].get();
      const bool none = !cell || cell->gameObject()->name() == MapGenerate::kNoCell;
      if (none && gap < 0) gap = c;
      if (!none && gap >= 0)
        return "row " + std::to_string(r) + ", column " + std::to_string(gap) +
               " has no cell, but column " + std::to_string(c) +
               " after it has one: only a row's end can be left without cells (paint -1 for a hole)";
    }
  }
  return {};
}

}  // namespace gg
