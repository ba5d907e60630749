// Keeps an interface box clear of the bottom banner ad: wherever a banner can show (the ads
// service is handed over), the box's bottom edge stands on the banner's band, whether the
// banner is on screen, failed to load or is hidden for a while, so the controls in the box
// never jump between tries. Without the ads service the box reaches the screen's edge. The
// board's controls (hero bar, Fight, Hint, Reset) live in such boxes.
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
  bool roomMade_ = false, placed_ = false;  // the band kept, as last placed
};

}  // namespace gg
