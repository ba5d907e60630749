// A drop shadow under the graphic on the same object: a copy in effectColor offset by
// effectDistance (reference units, y up, so (1, -1) falls right and down). With
// useGraphicAlpha the copy also takes the graphic's transparency.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace gg {

class Shadow : public ComponentT<Shadow> {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
  bool useGraphicAlpha = true;
};

}  // namespace gg
