// Our own in-process ads network, one per engine (an engine service), standing in for a
// mobile ads SDK. It serves the house ads of content/ads in turn (each format its own turn), decides each load when it
// is requested and delivers the outcome in game time, after the load delay.
//
// Settings (read when a load is requested; per-format keys win over the general ones):
//   ads.fillRate, ads.<format>.fillRate    0..1, share of loads that are filled (default 1)
//   ads.loadDelay, ads.<format>.loadDelay  game seconds a load takes (default 0.5)
//   ads.failNext, ads.<format>.failNext    the first N loads fail (read once, at creation)
//   ads.initDelay                          game seconds until initialization completes (0)
//   ads.rewardSeconds                      seconds a rewarded ad is watched before its reward (5;
//                                          read once, at creation, so a bad value is told at start)
// <format> is banner, interstitial, rewarded or native. The fill rate works as an
// accumulator per format, not a random draw: 0.5 fails, fills, fails, fills ...
//
// Outcomes are delivered from AfterUpdate (never inside the call that asked), in the order
// they fall due. Trace: {"ev":"ad","placement":<format>,"action":"request"|"loaded"|
// "failed"|"show"|"hide"}; show and hide mark an ad appearing on and leaving the screen.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/EngineSystem.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAd.h"
#include "platform/ads/HouseAdLibrary.h"

namespace gg {

class Engine;

class AdNetwork : public EngineSystem {
 public:
  explicit AdNetwork(Engine& engine);
  static AdNetwork& Of(Engine& engine);

  // The callback runs once initialization completes (ads.initDelay game seconds later).
  void Initialize(std::function<void(const InitializationStatus&)> onComplete);
  bool initialized() const { return initialized_; }

  // The next `count` loads of that format fail (on top of ads.<format>.failNext).
  void FailNext(AdFormat format, int count);
  int failNext(AdFormat format) const { return failNext_[Index(format)]; }
  size_t pendingCount() const { return pending_.size(); }
  const HouseAdLibrary& library() const { return library_; }
  HouseAdLibrary& library() { return library_; }
  float rewardSeconds() const { return rewardSeconds_; }

  // ---- Used by the ad objects ----
  struct Outcome {
    bool filled = false;
    HouseAd ad;
    LoadAdError error;
  };
  // Decides the outcome now (traced "request") and calls `deliver` with it once the load
  // delay has passed (traced "loaded" or "failed" just before).
  void Load(AdFormat format, const std::string& adUnitId, std::function<void(const Outcome&)> deliver);
  void TraceAd(AdFormat format, const char* action);
  Engine& engine() const { return engine_; }

  // "ca-app-pub-" then 16 digits, "/", 10 digits: the form of every ad-unit identifier.
  static bool IsAdUnitId(const std::string& id);

  void AfterUpdate(Engine& engine) override;

 private:
  struct Pending {
    double due;
    uint64_t seq;
    std::function<void()> call;
  };
  static size_t Index(AdFormat f) { return size_t(f); }
  // The first of `keys` that is set, else the fallback; a value of the wrong kind or out of
  // [lo, hi] is reported and replaced.
  double Number(std::initializer_list<std::string> keys, double fallback, double lo, double hi) const;
  // "ads.<format>.<key>", else "ads.<key>".
  double FormatNumber(AdFormat format, const std::string& key, double fallback, double lo, double hi) const;
  void Schedule(double delay, std::function<void()> call);

  Engine& engine_;
  HouseAdLibrary library_;
  std::array<int, 4> failNext_{};
  int failNextAny_ = 0;
  float rewardSeconds_ = 5;
  std::array<double, 4> fill_{};
  // Each format starts at a different house ad, so the screens show some variety.
  std::array<size_t, 4> nextAd_{0, 1, 2, 3};
  std::vector<Pending> pending_;
  uint64_t seq_ = 0;
  bool initialized_ = false;
};

}  // namespace gg
