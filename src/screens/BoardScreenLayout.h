// Keeps the board screen whole on any screen, portrait or landscape, and through resizes.
//
// On a screen wider than high the Hint button moves beside Reset, leaving the middle to the
// board. When the screen's size changes the camera is framed again for it and the hero bar is
// laid out again (a short row stays centred). And whenever the
// board's cells (with room for the hearts above the top row) would be covered by a control
// — Home, music and sound, Hint, Fight, Reset, the hero bar, the hero information panel —
// or reach past the screen, the camera shows the board smaller, in the middle of the room
// left between the controls above it and below it. A board that already stands clear is
// never moved.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class RectTransform;

class BoardScreenLayout : public ComponentT<BoardScreenLayout> {
 public:
  Ref<RectTransform> hint, heroBar, heroInfo;
  // Pixels kept between the board and a control.
  float gap = 8;

  void LateUpdate() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  void ArrangeControls();
  void FitBoard();

  int screenW_ = 0, screenH_ = 0;
  int wide_ = -1;
};

}  // namespace gg
