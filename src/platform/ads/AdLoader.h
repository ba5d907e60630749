// Loads native ads for an ad unit. Built through AdLoader::Builder(engine, id).ForNativeAd()
// .Build(); a loader built for no format fails every load as an invalid request.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/AdTypes.h"

namespace gg {

class Engine;
class NativeAd;

struct NativeAdEventArgs {
  std::shared_ptr<NativeAd> nativeAd;
};

class AdLoader : public std::enable_shared_from_this<AdLoader> {
 public:
  class Builder {
   public:
    Builder(Engine& engine, std::string adUnitId) : engine_(engine), adUnitId_(std::move(adUnitId)) {}
    Builder& ForNativeAd() {
      native_ = true;
      return *this;
    }
    std::shared_ptr<AdLoader> Build() const;

   private:
    Engine& engine_;
    std::string adUnitId_;
    bool native_ = false;
  };

  AdEvent<const NativeAdEventArgs&> OnNativeAdLoaded;
  AdEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;

  void LoadAd(const AdRequest& request);
  const std::string& adUnitId() const { return adUnitId_; }

 private:
  AdLoader(Engine& engine, std::string adUnitId, bool native)
      : engine_(engine), adUnitId_(std::move(adUnitId)), native_(native) {}

  Engine& engine_;
  std::string adUnitId_;
  bool native_;
};

}  // namespace gg
