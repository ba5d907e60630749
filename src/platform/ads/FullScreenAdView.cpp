// Close button and reward countdown of a full-screen ad.
#include "platform/ads/FullScreenAdView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ui/Text.h"

namespace gg {

// Runs the reward countdown and passes the close button and the countdown's end to the owning ad,
// held weakly so that a call after the ad is gone is simply dropped.
void FullScreenAdView::Close() {
  if (auto owner = ad.lock()) owner->HandleViewClosed();
}

void FullScreenAdView::ShowCountdown() {
  Text* t = countdown.get();
  if (!t) return;
  t->text = rewardIn > 0 ? "Reward in " + std::to_string(int(std::ceil(rewardIn))) + " s" : "Reward earned!";
}

void FullScreenAdView::Update() {
  if (rewardIn < 0) return;
  rewardIn = std::max(0.0f, rewardIn - engine()->time().deltaTime);
  if (rewardIn > 0) {
    ShowCountdown();
    return;
  }
  // Negative marks the reward as settled: later updates return at once, so the ad is told once per
  // countdown.
  rewardIn = -1;
  ShowCountdown();
  if (auto owner = ad.lock()) owner->HandleRewardTime();
}

void FullScreenAdView::RemapRefs(RefRemapper& map) { map(countdown); }

}  // namespace gg
