// A full-screen ad shown between moments of play; closed by its close button.
#pragma once
#include <memory>
#include <string>

#include "platform/ads/FullScreenAd.h"

namespace gg {

class InterstitialAd : public FullScreenAd {
 public:
  static std::shared_ptr<InterstitialAd> Create(Engine& engine, std::string adUnitId);

 private:
  InterstitialAd(Engine& engine, std::string adUnitId);
};

}  // namespace gg
