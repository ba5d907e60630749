// Room for the banner.
#include "services/BannerRoom.h"

#include "platform/ads/BannerView.h"
#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"

namespace gg {

void BannerRoom::LateUpdate() {
  AdManager* banners = ads.get();
  const bool shown = banners && banners->bannerAd && banners->bannerAd->isShown();
  // The layout is touched only when the banner appears or goes. placed_ forces the first pass,
  // when roomMade_ is false and could already equal shown.
  if (placed_ && shown == roomMade_) return;
  if (auto* rt = GetComponent<RectTransform>()) rt->Stretch({0, 0, 0, shown ? kBand : 0});
  roomMade_ = shown;
  placed_ = true;
}

}  // namespace gg
