// Ad placements over the in-process network: start-up requests and their log lines, banner
// and interstitial retries, the rewarded pool, the native ad panel and the close button.
#include <gtest/gtest.h>

#include "AdFixture.h"
#include "runner/GameCommands.h"
#include "platform/ScriptRunner.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/NativeAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "services/AdManager.h"
#include "services/NativeAdSlot.h"
#include "services/Services.h"

namespace gg {
namespace {

// Runs the ads manager against the in-process network and checks its log lines, trace events and
// public state. Make adds the manager to a running engine, frames then deliver the load outcomes,
// and the tests read the kept trace back through Count, LogsOf and AdActions. The "ads." settings
// decide which loads fail and how long they take, so tests change them before Make. Log text is
// matched whole and counted from the start of the test, so expected counts grow as a test goes on.
struct AdManagerTest : AdFixture {
  AdManager* Make(NativeAdSlot* slot = nullptr) {
    AdManager* ads = engine.CreateObject("AdManager")->AddComponent<AdManager>();
    ads->nativeAdSlot = slot;
    return ads;
  }
  size_t Count(const std::string& text) { return LogsOf(text).size(); }
  // Through the runner's generic button click, as a script would.
  void ClickClose() {
    ScriptRunner runner(engine, dt);
    RegisterGameCommands(runner);
    // A failed ASSERT leaves only this helper, not the test that called it; the checks after the
    // click would still run.
    ASSERT_EQ(runner.RunText("click ad-close\n"), 0);
  }
};

TEST_F(AdManagerTest, StartUpRequestsEveryPlacementAndLogsEachStepVerbatim) {
  AdManager* ads = Make();
  RunFor(0.6);
  // Requests come first, then the answers in the order of the requests. "Inter load done!" is last
  // because it comes from a wait that polls the interstitial, not from the load's own callback.
  // Levels are compared too, so ordinary steps logged as "error" must stay that way.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"error", "Inter requested"},
      {"error", "Banner request!!"},
      {"error", "Native requested"},
      {"info", "Reward requested"},
      {"info", "Reward requested"},
      {"info", "Reward requested"},
      {"info", "Inter HandleAdLoaded event received"},
      {"error", "Load banner success!"},
      {"error", "Native ad loaded."},
      {"info", "HandleRewardedAdLoaded event received"},
      {"info", "HandleRewardedAdLoaded event received"},
      {"info", "HandleRewardedAdLoaded event received"},
      {"error", "Inter load done!"},
  };
  std::vector<std::pair<std::string, std::string>> got;
  for (const auto& l : Logs()) got.emplace_back(l.level, l.text);
  EXPECT_EQ(got, expected);

  EXPECT_TRUE(ads->Banner_active());
  ASSERT_EQ(ads->RewardAds.size(), 3u);
  for (const auto& r : ads->RewardAds) EXPECT_TRUE(r->IsLoaded());
  EXPECT_TRUE(ads->interstitial->IsLoaded());
  EXPECT_TRUE(ads->nativeAdLoaded);
  // Loaded means on screen: nobody calls ShowBanner.
  EXPECT_EQ(AdActions("banner"), (std::vector<std::string>{"request", "loaded", "show"}));
  EXPECT_TRUE(ads->bannerAd->isShown());
  ASSERT_NE(engine.Find("AdBanner"), nullptr);
}

TEST_F(AdManagerTest, BannerFailuresAreRetriedAfter1_5_25_125Seconds) {
  // The four waits alone add up to 1 + 5 + 25 + 125 = 156 s of game time. Steps of 0.05 s cover
  // that in a third of the frames that 1/60 s would need, and stay below the 200 s limit.
  dt = 0.05f;
  // The first four banner loads fail and the fifth fills, so the test sees four retries and then a
  // success.
  engine.settings().Set("ads.banner.failNext", 4);
  AdManager* ads = Make();
  ASSERT_TRUE(RunUntil([&] { return Count("Load banner faild") == 1; }, 5));
  EXPECT_TRUE(ads->IsInvoking("RequestBanner"));  // a delayed call by that name
  ASSERT_TRUE(RunUntil([&] { return ads->Banner_active(); }, 200));

  auto requests = LogsOf("Banner request!!");
  auto failures = LogsOf("Load banner faild");
  ASSERT_EQ(requests.size(), 5u);
  ASSERT_EQ(failures.size(), 4u);
  const double delays[] = {1, 5, 25, 125};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(failures[i].level, "error");
    // Each wait is measured from the failure, not from the request before it, so the load delay
    // does not count. A delayed call can run only on a frame, hence up to one dt late; the extra
    // 1% absorbs rounding.
    EXPECT_NEAR(requests[i + 1].t - failures[i].t, delays[i], dt * 1.01) << "retry " << i + 1;
  }
  // Each failure multiplies the wait by five, 1 to 5 to 25 to 125 to 625, and the successful load
  // that follows does not set it back.
  EXPECT_FLOAT_EQ(ads->DelayReloadBanner, 625);
  EXPECT_EQ(AdActions("banner"), (std::vector<std::string>{"request", "failed", "request", "failed", "request",
                                                            "failed", "request", "failed", "request", "loaded", "show"}));

  ads->HideBanner();
  EXPECT_FALSE(ads->bannerAd->isShown());
  EXPECT_EQ(AdActions("banner").back(), "hide");
}

TEST_F(AdManagerTest, InterstitialRetriesDoubleAndItsCloseButtonFiresTheOneShotCallback) {
  dt = 0.05f;
  engine.settings().Set("ads.interstitial.failNext", 3);
  AdManager* ads = Make();
  // The pointer is tested first because RunUntil evaluates the condition before the first frame,
  // when the manager may not have made its interstitial yet.
  ASSERT_TRUE(RunUntil([&] { return ads->interstitial && ads->interstitial->IsLoaded(); }, 30));

  auto requests = LogsOf("Inter requested");
  auto failures = LogsOf("inter HandleFailedToReceiveAd event received with message: ");
  ASSERT_EQ(requests.size(), 4u);
  ASSERT_EQ(failures.size(), 3u);
  const double delays[] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(requests[i + 1].t - failures[i].t, delays[i], dt * 1.01);
  // Doubled once per failure: 1, 2, 4, and 8 ready for a failure that does not come.
  EXPECT_FLOAT_EQ(ads->DelayReloadInter, 8);
  // Gives the polling waits a frame to notice the load before their log lines are counted.
  Step();
  // Every request's wait reads the current interstitial, so all four end at its load.
  EXPECT_EQ(Count("Inter load done!"), 4u);

  // Two counters tell the listener kinds apart: closing the ad must call both, then drop the
  // run-time one and keep the persistent one.
  int runtime = 0, persistent = 0;
  ads->InterCallBack.AddPersistentListener([&] { ++persistent; });
  ads->InterCallBack.AddListener([&] { ++runtime; });
  ads->ShowInter();
  EXPECT_EQ(Count("Inter HandleAdOpened event received"), 1u);
  EXPECT_EQ(AdActions("interstitial").back(), "show");
  Step();
  ClickClose();
  EXPECT_EQ(Count("HandleAdClosed event received"), 1u);
  EXPECT_EQ(runtime, 1);
  EXPECT_EQ(persistent, 1);
  EXPECT_EQ(ads->InterCallBack.listenerCount(), 1u) << "run-time listeners are dropped, the persistent one stays";
  // Four requests came from the start and its three retries; closing the ad adds the fifth.
  EXPECT_EQ(Count("Inter requested"), 5u) << "a closed interstitial is replaced";
  Step();
  EXPECT_EQ(engine.Find("AdInterstitial"), nullptr);

  ads->ShowInter();  // the replacement is still loading: nothing is shown
  EXPECT_EQ(AdActions("interstitial").back(), "request");
}

TEST_F(AdManagerTest, RewardedPoolGrantsOneFrameLaterAndTopsUpOnlyWhenNothingIsLoaded) {
  engine.settings().Set("ads.rewardSeconds", 1);
  AdManager* ads = Make();
  RunFor(0.6);
  ASSERT_EQ(ads->RewardAds.size(), 3u);
  int grants = 0;
  long grantFrame = -1;
  // Plays one rewarded ad from start to close. With closeBeforeLoaded the close comes right after
  // the grant, while an ad requested in that step is still loading; otherwise a frame passes in
  // between. The listener is added on each call because a grant clears the run-time listeners.
  auto watchOne = [&](bool closeBeforeLoaded) {
    ads->RewardCallBack.AddListener([&] {
      ++grants;
      grantFrame = engine.time().frameCount;
    });
    // Holding a shared_ptr keeps the ad readable after the manager drops it from the pool.
    std::shared_ptr<RewardedAd> shown = ads->RewardAds.front();
    ads->ShowReward();
    ASSERT_TRUE(shown->isShowing()) << "the first ad of the pool is used";
    ASSERT_TRUE(RunUntil([&] { return shown->rewardEarned(); }, 2));
    // The log keeps the lines of earlier ads as well, so the last one belongs to this ad.
    const long earnedFrame = LogsOf("HandleRewardedAdRewarded event received for ").back().frame;
    const int before = grants;
    Step();
    EXPECT_EQ(grants, before + 1);
    // The grant must not run inside the earned notification: an ad earned in frame 70 calls the
    // listener in frame 71.
    EXPECT_EQ(grantFrame, earnedFrame + 1);
    EXPECT_EQ(ads->RewardCallBack.listenerCount(), 0u);
    if (!closeBeforeLoaded) Step();
    ClickClose();
  };

  watchOne(false);
  EXPECT_EQ(ads->RewardAds.size(), 2u);
  EXPECT_EQ(Count("Reward requested"), 3u) << "a loaded ad was left: no request";
  EXPECT_EQ(Count("HandleRewardedAdClosed event received"), 1u);

  watchOne(false);
  EXPECT_EQ(ads->RewardAds.size(), 1u);
  EXPECT_EQ(Count("Reward requested"), 3u);

  // The last loaded ad: the reward step finds none and requests one; the close follows while
  // that one is still loading and requests a second.
  watchOne(true);
  EXPECT_EQ(Count("Reward requested"), 5u);
  // Ads still loading count as pool members: the last loaded ad is gone, leaving 0, and the two
  // new requests make 2.
  EXPECT_EQ(ads->RewardAds.size(), 2u);
  EXPECT_EQ(grants, 3);
}

TEST_F(AdManagerTest, ShowRewardWithNothingLoadedDropsThePendingGrant) {
  // With a 100 s load delay the three ads stay in the pool but none becomes ready during the test.
  engine.settings().Set("ads.rewarded.loadDelay", 100);
  AdManager* ads = Make();
  Step(3);
  ASSERT_EQ(ads->RewardAds.size(), 3u);
  int grants = 0;
  ads->RewardCallBack.AddListener([&] { ++grants; });
  ads->RewardCallBack.AddPersistentListener([&] { ++grants; });
  ads->ShowReward();
  auto refused = LogsOf("Not avaiable reward!");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0].level, "error");
  EXPECT_EQ(Count("Reward requested"), 3u) << "the pool is full";
  // Refusal drops the run-time listener so that a later reward cannot pay out this old request.
  // The persistent listener stays but is not called either, which the grant count of 0 below
  // shows.
  EXPECT_EQ(ads->RewardCallBack.listenerCount(), 1u);
  Step(2);
  EXPECT_EQ(grants, 0);
}

TEST_F(AdManagerTest, FailedRewardedLoadsLeaveThePoolAndAreCheckedAgainLater) {
  dt = 0.05f;
  // All three start-up loads fail, which empties the pool; every failure also doubles the reload
  // wait, giving 8 after three.
  engine.settings().Set("ads.rewarded.failNext", 3);
  AdManager* ads = Make();
  RunFor(0.6);
  EXPECT_TRUE(ads->RewardAds.empty());
  EXPECT_EQ(Count("HandleRewardedAdFailedToLoad event received with message: "
                  "Internal error: failure asked for by ads.rewarded.failNext"),
            3u);
  EXPECT_FLOAT_EQ(ads->DelayReloadReward, 8);
  RunFor(1.0);
  // Several checks are pending after three failures, yet the first one due requests a single ad
  // and not a full pool of three.
  ASSERT_EQ(ads->RewardAds.size(), 1u);
  RunFor(5);
  ASSERT_EQ(ads->RewardAds.size(), 1u) << "later checks find the loaded ad and request nothing";
  EXPECT_TRUE(ads->RewardAds[0]->IsLoaded());
  // Three requests at the start plus the one replacement.
  EXPECT_EQ(Count("Reward requested"), 4u);
}

TEST_F(AdManagerTest, NativeAdFillsThePanelOnceAndLaterCallsChangeNothing) {
  GameObject* canvas = MakeCanvas(engine, "EndCanvas", 5);
  NativeAdSlot* slot = BuildNativeAdPanel(canvas, UIPlace::Center({900, 700}));
  GameObject* panel = slot->panel.get();
  AdManager* ads = Make(slot);
  RunFor(0.6);
  ASSERT_TRUE(ads->nativeAdLoaded);
  // Loading alone must not open the panel; only ShowNativeAd does.
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(ads->textConnect->activeSelf());

  ads->ShowNativeAd();
  EXPECT_TRUE(panel->activeSelf());
  // Showing uses the ad up. The cleared flag is what makes the second ShowNativeAd below do
  // nothing.
  EXPECT_FALSE(ads->nativeAdLoaded);
  EXPECT_EQ(ads->headLine->text, "Heroes Wanted!");  // the first house ad by name
  EXPECT_EQ(ads->advertiser->text, "Gridguard Studio");
  EXPECT_EQ(ads->callToAction->text, "Play now");
  EXPECT_EQ(ads->adIcon->texture, "hero_dodid_icon");
  EXPECT_EQ(ads->adChoice->texture, "icon_info");
  EXPECT_EQ(ads->adBG->texture, "logo");
  EXPECT_TRUE(ads->adBG->gameObject()->activeSelf());
  EXPECT_EQ(ads->nativeAd->headlineObject(), ads->headLine->gameObject());
  EXPECT_EQ(ads->nativeAd->imageObjects().size(), 1u);

  // Marks the filled panel by hand: if the second call refilled or reopened it, the text or the
  // active flag would change back.
  ads->headLine->text = "kept";
  panel->SetActive(false);
  ads->ShowNativeAd();
  EXPECT_EQ(ads->headLine->text, "kept");
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(AdActions("native"), (std::vector<std::string>{"request", "loaded", "show"}));
}

TEST_F(AdManagerTest, NativeAdWithoutImagesHidesTheMainImageAndStillShowsThePanel) {
  HouseAd plain;
  plain.name = "plain";
  plain.title = "Plain";
  plain.callToAction = "Go";
  plain.icon = "star";
  // The library is replaced before the manager exists, so its start-up request can only be filled
  // with the ad that has no images.
  AdNetwork::Of(engine).library().Clear();
  AdNetwork::Of(engine).library().Add(plain);
  GameObject* canvas = MakeCanvas(engine, "EndCanvas", 5);
  NativeAdSlot* slot = BuildNativeAdPanel(canvas, UIPlace::Center({900, 700}));
  GameObject* panel = slot->panel.get();
  AdManager* ads = Make(slot);
  RunFor(0.6);
  ads->ShowNativeAd();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FALSE(ads->adBG->gameObject()->activeSelf());
  EXPECT_EQ(ads->headLine->text, "Plain");
}

TEST_F(AdManagerTest, FailedNativeLoadShowsTheNoticeAndIsNotRetried) {
  engine.settings().Set("ads.native.failNext", 1);
  GameObject* canvas = MakeCanvas(engine, "EndCanvas", 5);
  NativeAdSlot* slot = BuildNativeAdPanel(canvas, UIPlace::Center({900, 700}));
  GameObject* panel = slot->panel.get();
  AdManager* ads = Make(slot);
  // A banner would have retried after 1 s; 30 s without a second request shows that native ads do
  // not.
  RunFor(30);
  EXPECT_EQ(Count("NativeAd load Fail! LoadAdError code 0 (gridguard.ads): "
                  "Internal error: failure asked for by ads.native.failNext"),
            1u);
  EXPECT_TRUE(ads->textConnect->activeSelf());
  ads->ShowNativeAd();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(AdActions("native"), (std::vector<std::string>{"request", "failed"}));

  // A panel built later (its scene reloaded) shows the notice once the manager needs it.
  engine.Destroy(canvas);
  // Lets the engine finish removing the old canvas before a second one of the same name is built.
  Step();
  GameObject* again = MakeCanvas(engine, "EndCanvas", 5);
  NativeAdSlot* rebuilt = BuildNativeAdPanel(again, UIPlace::Center({900, 700}));
  ads->nativeAdSlot = rebuilt;
  // Assigning the slot alone changes nothing on screen; the notice of the earlier failure appears
  // with the next ShowNativeAd.
  EXPECT_FALSE(rebuilt->notice->activeSelf());
  ads->ShowNativeAd();
  EXPECT_TRUE(rebuilt->notice->activeSelf());
  EXPECT_FALSE(rebuilt->panel->activeSelf());
}

TEST_F(AdManagerTest, AdUnitIdentifiersComeFromTheSettings) {
  // One identifier of each kind: well formed, a string of the wrong form, and a JSON null. The
  // first loads, the second is refused by the network, and the third is already reported by the
  // manager.
  engine.settings().Set("ads.BannerID", "ca-app-pub-1111111111111111/2222222222");
  engine.settings().Set("ads.VideoID", "not an ad unit");
  engine.settings().Set("ads.NativeAdID", nlohmann::json());
  AdManager* ads = Make();
  RunFor(0.6);
  EXPECT_EQ(ads->BannerID, "ca-app-pub-1111111111111111/2222222222");
  EXPECT_TRUE(ads->Banner_active());
  EXPECT_EQ(Count("AdManager: setting ads.NativeAdID (an ad-unit identifier) is missing or not a string; "
                  "its ads will not load"),
            1u);
  // One refusal for each of the three pool ads. The run ends 0.6 s in, before a reload check could
  // add a fourth.
  EXPECT_EQ(Count("HandleRewardedAdFailedToLoad event received with message: Invalid request: ad unit id "
                  "'not an ad unit' is not of the form ca-app-pub-<16 digits>/<10 digits>"),
            3u);
  // The request still goes out without a usable identifier and comes back as a failure.
  EXPECT_EQ(AdActions("native"), (std::vector<std::string>{"request", "failed"}));
}

// The game-play scene's way: the end panel (inactive) and the services made in one set-up, which
// hands the panel of each build to the kept ads manager.
TEST_F(AdManagerTest, InstalledServicesExistOnceAcrossSceneReloadsAndTakeEachBuildsPanel) {
  engine.scenes().AddToBuild("Game", [](Engine& e) {
    GameObject* canvas = MakeCanvas(e, "EndCanvas", 5);
    GameObject* endPanel = MakeRect(canvas, "EndGame_Panel")->gameObject();
    NativeAdSlot* slot = BuildNativeAdPanel(endPanel, UIPlace::Center({900, 700}));
    endPanel->SetActive(false);
    InstallServices(e, slot);
  });
  // Index 1, because the fixture has already registered "Main" as scene 0.
  engine.scenes().LoadScene(1);
  Step();
  engine.scenes().LoadScene(1);
  Step(2);
  RunFor(0.6);
  EXPECT_EQ(engine.FindObjectsOfType<AdManager>().size(), 1u);
  EXPECT_EQ(Count("Banner request!!"), 1u);
  AdManager* ads = AdManager::Instance();
  ASSERT_NE(ads, nullptr);
  ads->ShowNativeAd();
  // The slot sits under the inactive end panel, so the search must include inactive objects, and
  // activeSelf is checked because the parent keeps the panel hidden anyway.
  GameObject* panel = engine.FindObjectOfType<NativeAdSlot>(true)->panel.get();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(ads->headLine->text, "Heroes Wanted!");
}

}  // namespace
}  // namespace gg
