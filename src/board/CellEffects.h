// The effect templates a skill shows along its cells: at the cell it starts from, at every
// open cell it passes, and at the cell that ends it. The skill hands them to the board as
// templates; the effect pool makes the instances.
#pragma once
#include <vector>

#include "platform/Ref.h"

namespace gg {

struct CellEffects {
  std::vector<ObjRef> start;  // at the centre, when the walk begins
  std::vector<ObjRef> each;   // at every open cell on the way
  std::vector<ObjRef> end;    // at the cell that ends a line stopping at obstacles
};

}  // namespace gg
