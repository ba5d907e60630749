// Native ad loading.
#include "platform/ads/AdLoader.h"

#include "platform/Engine.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/NativeAd.h"

namespace gg {

// Passes native ad loads to the AdNetwork and turns each outcome into one of the loader's two
// events. Build hands out a shared_ptr because LoadAd calls shared_from_this, and the pending
// callback holds that pointer, keeping the loader alive until the outcome arrives.
std::shared_ptr<AdLoader> AdLoader::Builder::Build() const {
  return std::shared_ptr<AdLoader>(new AdLoader(engine_, adUnitId_, native_));
}

void AdLoader::LoadAd(const AdRequest&) {
  AdNetwork& network = AdNetwork::Of(engine_);
  std::shared_ptr<AdLoader> self = shared_from_this();
  if (!native_) {
    // Refused as the SDK would, but still delivered later like any other outcome.
    network.Load(AdFormat::Native, "", [self](const AdNetwork::Outcome&) {
      // The network's own outcome is ignored here, so listeners get this message.
      self->OnAdFailedToLoad.Invoke(
          AdFailedToLoadEventArgs{{1, "Invalid request: the ad loader was built for no ad format", "gridguard.ads"}});
    });
    return;
  }
  network.Load(AdFormat::Native, adUnitId_, [self, &network](const AdNetwork::Outcome& out) {
    if (out.filled)
      self->OnNativeAdLoaded.Invoke(NativeAdEventArgs{std::make_shared<NativeAd>(network, out.ad)});
    else
      self->OnAdFailedToLoad.Invoke(AdFailedToLoadEventArgs{out.error});
  });
}

}  // namespace gg
