// The component on a full-screen ad's canvas: its close button, and for a rewarded ad the
// countdown (game seconds) after which the viewer has earned the reward.
#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class FullScreenAd;
class Text;

class FullScreenAdView : public ComponentT<FullScreenAdView> {
 public:
  std::weak_ptr<FullScreenAd> ad;
  // Seconds left before the reward; negative when no reward is pending.
  float rewardIn = -1;
  Ref<Text> countdown;

  // The close button: the ad leaves the screen (a reward not yet earned is forfeited).
  void Close();

  void Update() override;
  void RemapRefs(RefRemapper& map) override;

 private:
  void ShowCountdown();
};

}  // namespace gg
