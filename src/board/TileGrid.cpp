// Tile lookups by cell.
#include "board/TileGrid.h"

#include "board/Tile.h"

namespace gg {

void TileGrid::Reset(int rows, int columns) {
  // Only the slots a tile took are cleared: a board of holes costs nothing to empty.
  for (const Entry& e : entries_) slots_[size_t(-e.first.y) * size_t(columns_) + size_t(e.first.x)] = 0;
  entries_.clear();
  rows_ = rows > 0 && columns > 0 ? rows : 0;
  columns_ = rows_ ? columns : 0;
  slots_.resize(size_t(rows_) * size_t(columns_), 0);
}

void TileGrid::Put(int row, int column, Tile* tile) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  uint32_t& slot = slots_[size_t(row) * size_t(columns_) + size_t(column)];
  if (slot) {
    entries_[slot - 1].second = tile;
    return;
  }
  entries_.emplace_back(Vec2{float(column), float(-row)}, tile);
  slot = uint32_t(entries_.size());
}

Tile* TileGrid::At(Vec2 pos) const {
  // Compared before converting: NaN, fractions and far-off positions find nothing.
  const float row = -pos.y;
  if (!(pos.x >= 0 && pos.x < float(columns_) && row >= 0 && row < float(rows_))) return nullptr;
  const int c = int(pos.x), r = int(row);
  if (float(c) != pos.x || float(r) != row) return nullptr;
  const uint32_t slot = slots_[size_t(r) * size_t(columns_) + size_t(c)];
  return slot ? entries_[slot - 1].second.get() : nullptr;
}

}  // namespace gg
