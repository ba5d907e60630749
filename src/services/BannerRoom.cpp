// Room for the banner.
#include "services/BannerRoom.h"

#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"

namespace gg {

void BannerRoom::LateUpdate() {
  const bool room = ads.get() != nullptr;
  // Stretches again only when the ads service appears or goes; placed_ forces the first pass,
  // since roomMade_ starts false.
  if (placed_ && room == roomMade_) return;
  if (auto* rt = GetComponent<RectTransform>()) rt->Stretch({0, 0, 0, room ? kBand : 0});
  roomMade_ = room;
  placed_ = true;
}

}  // namespace gg
