// The game's one contact with the ads network, kept for the whole run. On its first frame
// it starts the network and, once that is ready, requests every placement: the bottom
// banner, an interstitial, one native ad and a pool of MaxReward rewarded ads. Failed
// banner and interstitial loads are retried for ever after growing delays (banner 1, 5,
// 25, 125 ... s; interstitial 1, 2, 4 ... s), scheduled as the delayed calls
// "RequestBanner" and "RequestInterstitial". Results reach the game only through the two
// one-shot events InterCallBack (an interstitial closed) and RewardCallBack (a reward was
// earned, delivered one frame later); their run-time listeners are dropped after each use.
//
// The ad-unit identifiers come from the settings ads.BannerID, ads.InterID, ads.VideoID and
// ads.NativeAdID unless already set on the component. The native ad's views are the fields
// below when set, otherwise those of the NativeAdSlot handed over in nativeAdSlot: the one
// the game-play scene's end panel built, handed again each time the scene is built.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "frame/SingletonMonoDontDestroy.h"
#include "platform/Ref.h"
#include "platform/ads/AdTypes.h"
#include "platform/ui/UIEvent.h"

namespace gg {

class AdLoader;
class BannerView;
class InterstitialAd;
class NativeAd;
class NativeAdSlot;
class RawImage;
class RewardedAd;
class Text;

class AdManager : public ComponentT<AdManager, SingletonMonoDontDestroy<AdManager>> {
 public:
  std::string BannerID;
  std::string InterID;
  std::string VideoID;
  std::string NativeAdID;
  std::shared_ptr<InterstitialAd> interstitial;
  std::vector<std::shared_ptr<RewardedAd>> RewardAds;
  int MaxReward = 3;
  UIEvent<> RewardCallBack;
  UIEvent<> InterCallBack;
  std::shared_ptr<BannerView> bannerAd;
  float DelayReloadInter = 1;
  float DelayReloadReward = 1;
  float DelayReloadBanner = 1;
  bool nativeAdLoaded = false;
  std::shared_ptr<NativeAd> nativeAd;
  ObjRef adNativePanel;
  ObjRef textConnect;
  Ref<RawImage> adIcon, adChoice, adBG;
  Ref<Text> callToAction, advertiser, headLine;
  Ref<NativeAdSlot> nativeAdSlot;  // the views while the fields above are unset or gone

  // A loaded banner has been seen at least once.
  bool Banner_active() const { return _Banner_active; }

  void RequestBanner();
  void ShowBanner();
  void HideBanner();
  void RequestInterstitial();
  void ShowInter();
  std::shared_ptr<RewardedAd> RequestReward();
  std::shared_ptr<RewardedAd> CheckAvailableReward();
  void ShowReward();
  void RequestNativeAd();
  void ShowNativeAd();

  // The network's events.
  void Banner_HandleOnAdLoaded();
  void Banner_HandleOnAdFailedToLoad(const AdFailedToLoadEventArgs& args);
  void Inter_HandleOnAdLoaded();
  void Inter_HandleOnAdFailedToLoad(const AdFailedToLoadEventArgs& args);
  void Inter_HandleOnAdOpened();
  void Inter_HandleOnAdClosed();
  void HandleRewardedAdLoaded();
  void HandleUserEarnedReward(RewardedAd* sender, const Reward& reward);
  void HandleRewardedAdClosed(RewardedAd* sender);
  void HandleRewardedAdFailedToLoad(RewardedAd* sender, const AdFailedToLoadEventArgs& args);
  void HandleNativeAdLoaded(const std::shared_ptr<NativeAd>& ad);
  void HandleAdFailedToLoad(const AdFailedToLoadEventArgs& args);

  void Awake() override;
  void Start() override;
  void RemapRefs(RefRemapper& map) override;

 private:
  bool _Banner_active = false;
  // Takes the views of the handed NativeAdSlot when it has none (or they were destroyed
  // with their scene), with the notice showing if the load failed.
  void BindNativeAdPanel();
  bool nativeFailed_ = false;
  std::shared_ptr<AdLoader> adLoader_;
};

}  // namespace gg
