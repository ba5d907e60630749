// The screens the ads network draws: the bottom banner and the full-screen ad (interstitial
// or rewarded) with its close button, each a root canvas above the game's own interface,
// kept across scene loads.
#pragma once
#include <memory>

#include "platform/ads/HouseAd.h"

namespace gg {

class Engine;
class FullScreenAd;
class FullScreenAdView;
class GameObject;

// Drawing order of the ad canvases: above every game canvas.
constexpr int kBannerSortingOrder = 1000;
constexpr int kFullScreenAdSortingOrder = 1100;
// Height of the banner band in reference units (the canvas' 1080 x 1920 space).
constexpr float kBannerHeight = 160;

// A band across the bottom of the screen (the top with `atTop`).
GameObject* BuildBannerCanvas(Engine& engine, const HouseAd& ad, bool atTop = false);
// `rewarded` adds the reward countdown line. The close button's object is "ad-close".
FullScreenAdView* BuildFullScreenAdCanvas(Engine& engine, const HouseAd& ad, bool rewarded,
                                          const std::shared_ptr<FullScreenAd>& owner);

}  // namespace gg
