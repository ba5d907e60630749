// An outline around the graphic on the same object, in effectColor. Text gets the raster's
// outline ring; images get four copies offset by ±effectDistance (reference units).
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace gg {

class Outline : public ComponentT<Outline> {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
};

}  // namespace gg
