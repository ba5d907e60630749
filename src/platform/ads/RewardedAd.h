// A full-screen ad that grants a reward once it has been watched for ads.rewardSeconds game
// seconds: OnUserEarnedReward, then OnAdClosed when the viewer closes it. Closing earlier
// forfeits the reward. A Show without a loaded ad raises OnAdFailedToShow.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"

namespace gg {

class RewardedAd : public FullScreenAd {
 public:
  static std::shared_ptr<RewardedAd> Create(Engine& engine, std::string adUnitId);

  AdEvent<const Reward&> OnUserEarnedReward;
  AdEvent<const AdErrorEventArgs&> OnAdFailedToShow;

  bool rewardEarned() const { return earned_; }
  void HandleRewardTime() override;

 private:
  RewardedAd(Engine& engine, std::string adUnitId);
  void ShowUnavailable() override;
  void PrepareView(FullScreenAdView& view) override;
  bool earned_ = false;
};

}  // namespace gg
