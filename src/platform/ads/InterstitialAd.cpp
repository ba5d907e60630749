// Interstitial ads.
#include "platform/ads/InterstitialAd.h"

namespace gg {

// Builds interstitial ads, which add only their format to FullScreenAd; Create is the way in,
// since the constructor is private.
InterstitialAd::InterstitialAd(Engine& engine, std::string adUnitId)
    : FullScreenAd(engine, std::move(adUnitId), AdFormat::Interstitial) {}

std::shared_ptr<InterstitialAd> InterstitialAd::Create(Engine& engine, std::string adUnitId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(engine, std::move(adUnitId)));
}

}  // namespace gg
