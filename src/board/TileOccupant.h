// What a tile knows of the unit standing on it. The units implement it; the board asks no
// more of an occupant than this, so it needs nothing from the layers above it.
//
// An occupant is a component, so a tile holds it by Ref and reads it as gone once its object
// is destroyed.
#pragma once
#include <vector>

#include "board/CellLine.h"
#include "platform/Component.h"

namespace gg {

class Tile;

class TileOccupant : public Component {
 public:
  // The tile it stands on, or none. The tile that receives it writes it (SetStandingTile),
  // and that write is the placement.
  virtual Tile* standingTile() const = 0;
  virtual void SetStandingTile(Tile* tile) = 0;
  // A piece the player deploys (a hero): its first landing is a placement, a press picks it
  // up, a tap turns it, and its reach is previewed while it stands on the board.
  virtual bool Deployable() const { return false; }
  // It came to rest on its tile.
  virtual void Landed() {}
  // A tap on its tile: on to its next direction.
  virtual void Turn() {}
  // The lines of cells its skill would reach standing at `center`, for the preview.
  virtual std::vector<CellLine> ReachFrom(Vec2 center) const = 0;
  // One strike from a skill.
  virtual void TakeStrike() = 0;
};

}  // namespace gg
