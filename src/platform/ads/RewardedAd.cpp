// Rewarded ads.
#include "platform/ads/RewardedAd.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/FullScreenAdView.h"

namespace gg {

// Adds the reward to a full-screen ad: PrepareView hands the countdown length to the view, and
// HandleRewardTime answers when it has run out.
RewardedAd::RewardedAd(Engine& engine, std::string adUnitId)
    : FullScreenAd(engine, std::move(adUnitId), AdFormat::Rewarded) {}

std::shared_ptr<RewardedAd> RewardedAd::Create(Engine& engine, std::string adUnitId) {
  return std::shared_ptr<RewardedAd>(new RewardedAd(engine, std::move(adUnitId)));
}

void RewardedAd::ShowUnavailable() { OnAdFailedToShow.Invoke(AdErrorEventArgs{"The ad is not ready to be shown"}); }

void RewardedAd::PrepareView(FullScreenAdView& view) { view.rewardIn = network().rewardSeconds(); }

void RewardedAd::HandleRewardTime() {
  if (!isShowing() || earned_) return;
  earned_ = true;
  // Holds the ad alive while handlers run, in case one drops the last outside reference; earned_
  // is already set, so a nested call returns.
  std::shared_ptr<FullScreenAd> keep = shared_from_this();
  OnUserEarnedReward.Invoke(Reward{});
}

}  // namespace gg
