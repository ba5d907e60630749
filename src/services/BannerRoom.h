// Keeps an interface box clear of the bottom banner ad: while the banner is on screen the
// box's bottom edge stands on the banner's band, once it is hidden the box reaches the
// screen's edge again. The board's controls (hero bar, Fight, Hint, Reset) live in such boxes.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class AdManager;

class BannerRoom : public ComponentT<BannerRoom> {
 public:
  // Height of the banner's band, in interface units.
  static constexpr float kBand = 160;
  // Whose banner the box makes room for, handed by the scene once the services exist;
  // without it the box keeps to the screen's edge.
  Ref<AdManager> ads;

  void LateUpdate() override;

 private:
  bool roomMade_ = false, placed_ = false;
};

}  // namespace gg
