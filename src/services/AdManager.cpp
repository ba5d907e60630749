// Ad placements: start-up, banner, interstitial, rewarded pool and native ad.
#include "services/AdManager.h"

#include <algorithm>
#include <limits>

#include "platform/Random.h"
#include "platform/RefRemapper.h"
#include "platform/Routine.h"
#include "platform/ads/AdLoader.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/NativeAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "services/NativeAdSlot.h"

namespace gg {

namespace {

// The interstitial is read anew each frame: a retry replaces it while this waits.
Routine WaitInterLoaded(AdManager* self) {
  co_await WaitUntil{[self] { return self->interstitial && self->interstitial->IsLoaded(); }};
  self->engine()->log().Error("Inter load done!");
}

// Pays out an earned reward one frame after the network's event, so the listeners run outside the
// ad's own event call. They are dropped right after the call, so one reward pays each listener
// once.
Routine GrantReward(AdManager* self) {
  co_await NextFrame{};
  self->RewardCallBack.Invoke();
  self->RewardCallBack.RemoveAllListeners();
}

// Matches by address only and never dereferences ad, so an ad that has already left the pool is
// simply not found. HandleRewardedAdClosed relies on this when HandleUserEarnedReward has removed
// the same ad before it.
void RemoveFromPool(std::vector<std::shared_ptr<RewardedAd>>& pool, const RewardedAd* ad) {
  std::erase_if(pool, [ad](const std::shared_ptr<RewardedAd>& p) { return p.get() == ad; });
}

}  // namespace

void AdManager::Awake() {
  if (!Register()) return;
  const Settings& s = engine()->settings();
  auto fill = [&](std::string& field, const char* key) {
    if (!field.empty()) return;
    field = s.GetString(key);
    if (field.empty())
      engine()->log().Error(std::string("AdManager: setting ") + key +
                            " (an ad-unit identifier) is missing or not a string; its ads will not load");
  };
  fill(BannerID, "ads.BannerID");
  fill(InterID, "ads.InterID");
  fill(VideoID, "ads.VideoID");
  fill(NativeAdID, "ads.NativeAdID");
}

void AdManager::Start() {
  if (Instance() != this) return;  // a duplicate on its way out
  // Bind before hiding: the panel may come from nativeAdSlot, and adNativePanel is unset until
  // then.
  BindNativeAdPanel();
  if (GameObject* panel = adNativePanel.get()) panel->SetActive(false);
  // The callback can run after this call has returned, so it holds a Ref instead of the bare
  // pointer and does nothing once get() gives null. The ad events subscribed below follow the same
  // pattern.
  Ref<AdManager> self(this);
  AdNetwork::Of(*engine()).Initialize([self](const InitializationStatus&) {
    AdManager* m = self.get();
    if (!m) return;
    m->RequestInterstitial();
    m->RequestBanner();
    m->RequestNativeAd();
    for (int i = 0; i < m->MaxReward; ++i) m->RewardAds.push_back(m->RequestReward());
  });
}

// ---- Banner ----

void AdManager::RequestBanner() {
  engine()->log().Error("Banner request!!");
  // The previous view is left as it is: it failed, so it shows nothing.
  bannerAd = BannerView::Create(*engine(), BannerID, AdSize::Banner(), AdPosition::Bottom);
  Ref<AdManager> self(this);
  bannerAd->OnAdLoaded.Add([self] {
    if (AdManager* m = self.get()) m->Banner_HandleOnAdLoaded();
  });
  bannerAd->OnAdFailedToLoad.Add([self](const AdFailedToLoadEventArgs& a) {
    if (AdManager* m = self.get()) m->Banner_HandleOnAdFailedToLoad(a);
  });
  bannerAd->LoadAd(AdRequest{});
}

void AdManager::Banner_HandleOnAdLoaded() {
  engine()->log().Error("Load banner success!");
  _Banner_active = true;
}

void AdManager::Banner_HandleOnAdFailedToLoad(const AdFailedToLoadEventArgs&) {
  engine()->log().Error("Load banner faild");
  // The retry is scheduled with the current delay before that grows, so the first one comes after
  // the unmultiplied value. A later successful load leaves the grown delay in place.
  Invoke("RequestBanner", DelayReloadBanner, [this] { RequestBanner(); });
  DelayReloadBanner *= 5;
}

void AdManager::ShowBanner() {
  if (bannerAd) bannerAd->Show();
}

void AdManager::HideBanner() {
  if (bannerAd) bannerAd->Hide();
}

// ---- Interstitial ----

void AdManager::RequestInterstitial() {
  if (interstitial) interstitial->Destroy();
  interstitial = InterstitialAd::Create(*engine(), InterID);
  Ref<AdManager> self(this);
  interstitial->OnAdLoaded.Add([self] {
    if (AdManager* m = self.get()) m->Inter_HandleOnAdLoaded();
  });
  interstitial->OnAdFailedToLoad.Add([self](const AdFailedToLoadEventArgs& a) {
    if (AdManager* m = self.get()) m->Inter_HandleOnAdFailedToLoad(a);
  });
  interstitial->OnAdOpening.Add([self] {
    if (AdManager* m = self.get()) m->Inter_HandleOnAdOpened();
  });
  interstitial->OnAdClosed.Add([self] {
    if (AdManager* m = self.get()) m->Inter_HandleOnAdClosed();
  });
  interstitial->LoadAd(AdRequest{});
  engine()->log().Error("Inter requested");
  StartRoutine(WaitInterLoaded(this));
}

void AdManager::Inter_HandleOnAdLoaded() { engine()->log().Info("Inter HandleAdLoaded event received"); }

void AdManager::Inter_HandleOnAdOpened() { engine()->log().Info("Inter HandleAdOpened event received"); }

void AdManager::Inter_HandleOnAdFailedToLoad(const AdFailedToLoadEventArgs&) {
  engine()->log().Info("inter HandleFailedToReceiveAd event received with message: ");
  Invoke("RequestInterstitial", DelayReloadInter, [this] { RequestInterstitial(); });
  DelayReloadInter *= 2;
}

void AdManager::Inter_HandleOnAdClosed() {
  engine()->log().Info("HandleAdClosed event received");
  // The next ad is requested before the listeners run, so a listener that calls ShowInter meets
  // the new ad, not the one just closed.
  RequestInterstitial();
  InterCallBack.Invoke();
  InterCallBack.RemoveAllListeners();
}

void AdManager::ShowInter() {
  if (interstitial && interstitial->IsLoaded()) interstitial->Show();
}

// ---- Rewarded pool ----

std::shared_ptr<RewardedAd> AdManager::RequestReward() {
  std::shared_ptr<RewardedAd> ad = RewardedAd::Create(*engine(), VideoID);
  Ref<AdManager> self(this);
  RewardedAd* sender = ad.get();  // identity only: the ad is alive whenever it raises an event
  ad->OnAdLoaded.Add([self] {
    if (AdManager* m = self.get()) m->HandleRewardedAdLoaded();
  });
  ad->OnUserEarnedReward.Add([self, sender](const Reward& r) {
    if (AdManager* m = self.get()) m->HandleUserEarnedReward(sender, r);
  });
  ad->OnAdClosed.Add([self, sender] {
    if (AdManager* m = self.get()) m->HandleRewardedAdClosed(sender);
  });
  // Without this a failed load would stay in the pool unloaded for the rest of the run.
  ad->OnAdFailedToLoad.Add([self, sender](const AdFailedToLoadEventArgs& a) {
    if (AdManager* m = self.get()) m->HandleRewardedAdFailedToLoad(sender, a);
  });
  ad->LoadAd(AdRequest{});
  engine()->log().Info("Reward requested");
  return ad;
}

// Returns the first loaded ad and leaves it in the pool. With none loaded it starts one new
// request if the pool has room, and still returns null because that ad is not ready to show. With
// MaxReward at 3, a pool of one loaded and one loading ad stays at two, while a pool of two
// loading ads grows to three.
std::shared_ptr<RewardedAd> AdManager::CheckAvailableReward() {
  for (const auto& ad : RewardAds)
    if (ad && ad->IsLoaded()) return ad;
  if (int(RewardAds.size()) < MaxReward) RewardAds.push_back(RequestReward());
  return nullptr;
}

void AdManager::ShowReward() {
  if (std::shared_ptr<RewardedAd> ad = CheckAvailableReward()) {
    ad->Show();
    return;
  }
  // No ad will run, so the waiting listeners are dropped; otherwise the next earned reward would
  // also pay out for this failed request.
  RewardCallBack.RemoveAllListeners();
  engine()->log().Error("Not avaiable reward!");
}

void AdManager::HandleRewardedAdLoaded() { engine()->log().Info("HandleRewardedAdLoaded event received"); }

void AdManager::HandleUserEarnedReward(RewardedAd* sender, const Reward&) {
  engine()->log().Info("HandleRewardedAdRewarded event received for ");
  StartRoutine(GrantReward(this));
  // Taking the ad out here keeps CheckAvailableReward from offering it again. The check then
  // requests a new one only if none of the others is loaded.
  RemoveFromPool(RewardAds, sender);
  CheckAvailableReward();
}

// Also covers an ad closed without a reward. If the reward came first, the ad is already out of
// the pool, so only the check has an effect, and it may request one more ad.
void AdManager::HandleRewardedAdClosed(RewardedAd* sender) {
  engine()->log().Info("HandleRewardedAdClosed event received");
  RemoveFromPool(RewardAds, sender);
  CheckAvailableReward();
}

void AdManager::HandleRewardedAdFailedToLoad(RewardedAd* sender, const AdFailedToLoadEventArgs& args) {
  engine()->log().Info("HandleRewardedAdFailedToLoad event received with message: " + args.error.message);
  RemoveFromPool(RewardAds, sender);
  // The delay is shared by the whole pool: three failures in a row schedule checks after 1, 2 and
  // 4 s. Each check adds one ad at most, and none if another is loaded by then.
  Invoke("CheckAvailableReward", DelayReloadReward, [this] { CheckAvailableReward(); });
  DelayReloadReward *= 2;
}

// ---- Native ad ----

void AdManager::RequestNativeAd() {
  adLoader_ = AdLoader::Builder(*engine(), NativeAdID).ForNativeAd().Build();
  Ref<AdManager> self(this);
  adLoader_->OnNativeAdLoaded.Add([self](const NativeAdEventArgs& a) {
    if (AdManager* m = self.get()) m->HandleNativeAdLoaded(a.nativeAd);
  });
  adLoader_->OnAdFailedToLoad.Add([self](const AdFailedToLoadEventArgs& a) {
    if (AdManager* m = self.get()) m->HandleAdFailedToLoad(a);
  });
  adLoader_->LoadAd(AdRequest{});
  engine()->log().Error("Native requested");
}

void AdManager::HandleNativeAdLoaded(const std::shared_ptr<NativeAd>& ad) {
  engine()->log().Error("Native ad loaded.");
  nativeAd = ad;
  nativeAdLoaded = true;
  nativeFailed_ = false;
  BindNativeAdPanel();
  if (GameObject* t = textConnect.get()) t->SetActive(false);
}

// Records the failure even when there is no panel yet, so that BindNativeAdPanel can show the
// notice once the views arrive. No retry is scheduled here.
void AdManager::HandleAdFailedToLoad(const AdFailedToLoadEventArgs& args) {
  engine()->log().Error("NativeAd load Fail! " + args.ToString());
  nativeFailed_ = true;
  BindNativeAdPanel();
  if (GameObject* t = textConnect.get()) t->SetActive(true);
}

void AdManager::BindNativeAdPanel() {
  if (adNativePanel) return;
  // Bound once a scene with the panel has handed it over; until then there is nothing to fill.
  NativeAdSlot* slot = nativeAdSlot.get();
  if (!slot) return;
  adNativePanel = slot->panel;
  textConnect = slot->notice;
  adBG = slot->image;
  adIcon = slot->icon;
  adChoice = slot->adChoices;
  headLine = slot->headline;
  advertiser = slot->advertiser;
  callToAction = slot->callToAction;
  // The load may have ended before these views existed, so the notice is set from the flags. It
  // shows after a failure with no ad waiting. Once an ad has been shown nativeAdLoaded is false as
  // well, but nativeFailed_ was cleared when that ad loaded, so the notice stays hidden.
  if (GameObject* t = textConnect.get()) t->SetActive(nativeFailed_ && !nativeAdLoaded);
}

void AdManager::ShowNativeAd() {
  BindNativeAdPanel();
  if (!nativeAdLoaded) return;
  // Each loaded ad is shown once: with the flag cleared, a second call returns above until
  // HandleNativeAdLoaded sets it again.
  nativeAdLoaded = false;
  if (!nativeAd) return;
  std::vector<std::string> images = nativeAd->GetImageTextures();
  if (RawImage* bg = adBG.get()) {
    if (!images.empty()) {
      bg->gameObject()->SetActive(true);
      // Each image gets a fresh random key; the lowest key wins.
      size_t pick = 0;
      // Starting at infinity lets the first finite key win, and the strict comparison keeps the
      // earlier image on a tie. Keys 0.7, 0.2 and 0.5 pick index 1.
      float best = std::numeric_limits<float>::infinity();
      for (size_t i = 0; i < images.size(); ++i) {
        float key = engine()->random().Value();
        if (key < best) {
          best = key;
          pick = i;
        }
      }
      bg->texture = images[pick];
      nativeAd->RegisterImageGameObjects({bg->gameObject()});
    } else {
      bg->gameObject()->SetActive(false);
    }
  }
  if (RawImage* icon = adIcon.get()) icon->texture = nativeAd->GetIconTexture();
  if (Text* t = headLine.get()) t->text = nativeAd->GetHeadlineText();
  nativeAd->RegisterHeadlineTextGameObject(headLine ? headLine->gameObject() : nullptr);
  nativeAd->RegisterIconImageGameObject(adIcon ? adIcon->gameObject() : nullptr);
  if (RawImage* choice = adChoice.get()) choice->texture = nativeAd->GetAdChoicesLogoTexture();
  if (Text* t = callToAction.get()) t->text = nativeAd->GetCallToActionText();
  if (Text* t = advertiser.get()) t->text = nativeAd->GetAdvertiserText();
  nativeAd->RegisterAdChoicesLogoGameObject(adChoice ? adChoice->gameObject() : nullptr);
  nativeAd->RegisterCallToActionGameObject(callToAction ? callToAction->gameObject() : nullptr);
  nativeAd->RegisterAdvertiserTextGameObject(advertiser ? advertiser->gameObject() : nullptr);
  // Activated last, once the views are filled and registered, so this call never brings up a
  // half-filled panel.
  if (GameObject* panel = adNativePanel.get()) panel->SetActive(true);
}

// Passes on each Ref and ObjRef field of the class; one added to the class must be added here too.
// The ads are held by shared_ptr and are not mapped.
void AdManager::RemapRefs(RefRemapper& map) {
  map(adNativePanel);
  map(textConnect);
  map(adIcon);
  map(adChoice);
  map(adBG);
  map(callToAction);
  map(advertiser);
  map(headLine);
  map(nativeAdSlot);
}

}  // namespace gg
