// A banner across the bottom of the screen. Once loaded it is on screen unless hidden;
// Hide and Show toggle it. Like an SDK view it stays until Destroy: dropping the last
// handle does not take a shown banner off the screen. Owned by std::shared_ptr (Create).
#pragma once
#include <memory>
#include <string>

#include "platform/Ref.h"
#include "platform/ads/AdTypes.h"
#include "platform/ads/HouseAd.h"

namespace gg {

class Engine;
class GameObject;

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  static std::shared_ptr<BannerView> Create(Engine& engine, std::string adUnitId, AdSize size, AdPosition position);
  BannerView(const BannerView&) = delete;
  BannerView& operator=(const BannerView&) = delete;

  AdEvent<> OnAdLoaded;
  AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;

  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

  bool isLoaded() const { return loaded_; }
  // On the screen now: loaded, not hidden, not destroyed.
  bool isShown() const;
  const std::string& adUnitId() const { return adUnitId_; }
  AdPosition position() const { return position_; }
  const HouseAd& creative() const { return creative_; }
  GameObject* view() const;

 private:
  BannerView(Engine& engine, std::string adUnitId, AdSize size, AdPosition position);
  void SetOnScreen(bool on);
  void DropView();

  Engine& engine_;
  std::string adUnitId_;
  AdSize size_;
  AdPosition position_;
  bool loaded_ = false;
  bool hidden_ = false;
  bool destroyed_ = false;
  unsigned loadSerial_ = 0;
  HouseAd creative_;
  ObjRef view_;
};

}  // namespace gg
