// The effect templates a skill shows along its cells: at the cell it starts from, at every
// open cell it passes, and at the cell that ends it. The skill hands them to the board as
// templates; the effect pool makes the instances.
#pragma once
#include <vector>

#include "platform/RecycledAllocator.h"
#include "platform/Ref.h"

namespace gg {

// Effect templates in the order they are placed; made at every skill start and dropped when
// the walk ends, so the storage is recycled.
using EffectList = std::vector<ObjRef, RecycledAllocator<ObjRef>>;

struct CellEffects {
  EffectList start;  // at the centre, when the walk begins
  EffectList each;   // at every open cell on the way
  EffectList end;    // at the cell that ends a line stopping at obstacles
};

}  // namespace gg
