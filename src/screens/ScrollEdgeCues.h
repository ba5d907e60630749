// Arrows at the ends of a horizontal scroll view that show while more of its content waits
// past that end: the hero bar's "more cards this way" cue. Read from the boxes every frame,
// so a fling, a resize or a card leaving the bar shows at once.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class ScrollRect;

class ScrollEdgeCues : public ComponentT<ScrollEdgeCues> {
 public:
  Ref<ScrollRect> scroll;
  ObjRef left, right;

  void LateUpdate() override;
  void RemapRefs(RefRemapper& m) override;
};

}  // namespace gg
