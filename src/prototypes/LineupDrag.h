// A hero of the "HeroesDatas" line-up that the pointer can pick up and put down anywhere, to
// look at it beside another unit: the general drag, whose release also traces where the
// unit was put down, {"ev":"drag","name":N,"at":[X,Y]} (world units, to the hundredth).
#pragma once
#include "units/DragComponent.h"

namespace gg {

class LineupDrag : public ComponentT<LineupDrag, DragComponent> {
 public:
  void OnPointerUp() override;
};

}  // namespace gg
