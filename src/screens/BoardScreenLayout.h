// Keeps the board screen whole on any screen, portrait or landscape, and through resizes.
//
// On a screen wider than high the Hint button moves beside Reset, leaving the middle to the
// board. When the screen's size changes the camera is framed again for it and the hero bar is
// laid out again (a short row stays centred). And whenever the
// board's cells (with room for the hearts above the top row) would be covered by a control
// — Home, music and sound, Hint, Fight, Reset, the hero bar, the hero information panel —
// or reach past the screen, the camera shows the board smaller, in the middle of the room
// left between the controls above it and below it. On a portrait screen a board that already
// stands clear is never moved; a wide screen has room to spare beside the controls, and there
// the board grows to the largest size that fits between the controls above and below it. The fit is worked out again only when what it reads changed: the screen's
// size, the board's size, the camera, or any interface box (UISystem::layoutChanges).
#pragma once
#include <cstdint>
#include <vector>

#include "frame/ScreenControls.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/UIFactory.h"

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
  UIPlace infoPlace_;  // the information panel's own place, kept while it stands aside
  bool infoPlaceKept_ = false;
  // What the last fit read; the same again gives the same fit.
  struct FitInputs {
    float screenW = 0, screenH = 0;
    int boardW = 0, boardH = 0;
    float orthographicSize = 0;
    Vec3 camera;
    uint64_t layoutChanges = 0;
    bool operator==(const FitInputs&) const = default;
  };
  FitInputs fitted_;
  bool hasFitted_ = false;
  std::vector<ScreenControl> liveControls_;  // kept between fits
  std::vector<Rect> controls_;
};

}  // namespace gg
