// Clips the drawing and the pointer hits of an element's children to its box (a rectangular
// mask). The element's own graphic is drawn unless showMaskGraphic is off.
#pragma once
#include "platform/Component.h"

namespace gg {

class Mask : public ComponentT<Mask> {
 public:
  bool showMaskGraphic = true;
};

}  // namespace gg
