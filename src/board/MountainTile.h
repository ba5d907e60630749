// An obstacle cell: nothing stands on it, and lines of cells that respect obstacles stop here.
#pragma once
#include "board/Tile.h"

namespace gg {

class MountainTile : public ComponentT<MountainTile, Tile> {
 public:
  MountainTile() { _isWalkable = false; }
};

}  // namespace gg
