// The tiles of a board by cell: a flat table over the board's rows and columns answers a
// lookup by position without hashing, and the tiles are also kept in one list, in the order
// they were put, for walks over every tile (so a walk never visits the empty cells of holes).
//
// A cell (row r, column c) is at position (c, -r); positions that are not whole cells of
// the table have no tile.
#pragma once
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

class Tile;

class TileGrid {
 public:
  using Entry = std::pair<Vec2, Ref<Tile>>;

  // Empties the grid and sizes its table for `rows` x `columns` cells; keeps the storage.
  void Reset(int rows, int columns);
  void clear() { Reset(0, 0); }
  // Puts `tile` at (row, column) of the table, replacing what stood there; ignored outside it.
  void Put(int row, int column, Tile* tile);
  Tile* At(Vec2 pos) const;

  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
  std::vector<Entry>::const_iterator end() const { return entries_.end(); }
  std::vector<Entry>::iterator begin() { return entries_.begin(); }
  std::vector<Entry>::iterator end() { return entries_.end(); }

 private:
  int rows_ = 0;
  int columns_ = 0;
  std::vector<uint32_t> slots_;  // per cell, row by row: its entry's index + 1, 0 for none
  std::vector<Entry> entries_;
};

}  // namespace gg
