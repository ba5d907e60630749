// What interstitial and rewarded ads share: loading from the network, the loaded flag, and
// the full-screen view shown until its close button is pressed. Owned by std::shared_ptr
// (made through the derived classes' Create); a load in flight keeps its ad alive.
#pragma once
#include <memory>
#include <string>

#include "platform/Ref.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAd.h"

namespace gg {

class AdNetwork;
class Engine;
class FullScreenAdView;
class GameObject;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  AdEvent<> OnAdLoaded;
  AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<> OnAdClosed;

  // Starts a load; a load already in flight is superseded. Ignored while showing or after
  // Destroy.
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return state_ == State::Loaded; }
  bool isShowing() const { return state_ == State::Showing; }
  // Shows a loaded ad (OnAdOpening follows at once); otherwise nothing is shown.
  void Show();
  // Takes the ad off the screen if it is there (no OnAdClosed) and ends it: no events follow.
  void Destroy();
  bool destroyed() const { return state_ == State::Destroyed; }

  const std::string& adUnitId() const { return adUnitId_; }
  AdFormat format() const { return format_; }
  const HouseAd& creative() const { return creative_; }
  GameObject* view() const;

  // From the view: the close button, and the end of the reward countdown.
  void HandleViewClosed();
  virtual void HandleRewardTime() {}

 protected:
  FullScreenAd(Engine& engine, std::string adUnitId, AdFormat format);
  // A Show without a loaded ad.
  virtual void ShowUnavailable() {}
  // Set-up of a view just built (the reward countdown).
  virtual void PrepareView(FullScreenAdView&) {}
  AdNetwork& network() const;

 private:
  enum class State { Idle, Loading, Loaded, Showing, Used, Destroyed };
  void RemoveView();

  Engine& engine_;
  std::string adUnitId_;
  AdFormat format_;
  State state_ = State::Idle;
  unsigned loadSerial_ = 0;
  HouseAd creative_;
  ObjRef view_;
};

}  // namespace gg
