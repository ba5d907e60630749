// The player's hand during deployment: the occupant being dragged, if any. The units keep it
// (the unit manager's selected hero); the tiles ask it whom a release drops and tell it whom
// a press picks up, and the preview follows it.
#pragma once

namespace gg {

class TileOccupant;

class OccupantHand {
 public:
  virtual ~OccupantHand() = default;
  // The occupant being dragged, or none.
  virtual TileOccupant* HeldOccupant() const = 0;
  // Takes `occupant` into the hand (none lets go of the one held).
  virtual void Hold(TileOccupant* occupant) = 0;
};

}  // namespace gg
