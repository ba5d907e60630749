// Layout of the ad screens over our own art (ad_banner_bg, ad_interstitial_bg, ad_close).
#include "platform/ads/AdCanvases.h"

#include "platform/Engine.h"
#include "platform/ads/FullScreenAdView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace gg {

namespace {

// Builds the object trees for the banner and the full-screen ad from a HouseAd's texts and
// sprites. Each builder makes a root canvas, puts one background image on it and hangs the rest
// under that image. The pictures laid over the background turn off raycastTarget, so they do not
// take presses from it. The full-screen builder also adds a FullScreenAdView, hands it the ad and
// wires the close button to it; the banner builder returns the bare canvas.
constexpr Color kInk{0.165f, 0.106f, 0.176f, 1};
constexpr Color kGreyInk{0.32f, 0.34f, 0.40f, 1};
constexpr Color kBadge{1, 0.776f, 0.18f, 1};

// A box given in the full-screen art's pixels (1080 x 1920, origin top-left), stretching with it.
UIPlace ArtRect(float x0, float y0, float x1, float y1) { return UIPlace::InPicture({1080, 1920}, x0, y0, x1, y1); }

// The plate has no sprite, so its look comes from kBadge. The text fills the plate, so `place`
// alone positions both.
void AdBadge(GameObject* parent, const UIPlace& place, int fontSize) {
  Image* badge = MakeImage(parent, "AdBadge", Sprite{}, place, kBadge);
  badge->raycastTarget = false;
  Text* t = MakeText(badge->gameObject(), "Text", "Ad", fontSize, UIPlace::Fill(), TextAlign::Center, kInk);
  t->bold = true;
}

// The canvas is kept out of scene unloading, so a scene change will not remove it: whoever shows
// the ad has to destroy it.
GameObject* MakeAdCanvas(Engine& engine, const char* name, int order) {
  GameObject* canvas = MakeCanvas(engine, name, order);
  engine.DontDestroyOnLoad(canvas);
  return canvas;
}

}  // namespace

GameObject* BuildBannerCanvas(Engine& engine, const HouseAd& ad, bool atTop) {
  GameObject* canvas = MakeAdCanvas(engine, "AdBanner", kBannerSortingOrder);
  // The band catches the pointer, as a real banner does: presses on it never reach the game.
  Image* band = MakeImage(canvas, "Banner", UISprite(engine, "ad_banner_bg"), atTop ? UIPlace::TopBand(kBannerHeight) : UIPlace::BottomBand(kBannerHeight));
  GameObject* b = band->gameObject();
  // Anchor and pivot are both the top-left corner, so the offset puts the badge 14 units in from
  // the left edge and 20 below the top one.
  AdBadge(b, UIPlace::At({0, 1}, {64, 36}, {14, -20}).WithPivot({0, 1}), 24);
  // The texts keep their place when there is no icon; the space on their left just stays empty.
  if (!ad.icon.empty()) {
    Image* icon = MakeImage(b, "Icon", UISprite(engine, ad.icon), UIPlace::At({0, 0.5f}, {116, 116}, {92, -4}).WithPivot({0, 0.5f}));
    icon->preserveAspect = true;
    icon->raycastTarget = false;
  }
  // The columns are fixed numbers that depend on each other. On a canvas 1080 wide the icon spans
  // 92 to 208, the texts 228 to 768, and the call to action 792 to 1052 (1080 - 28 - 260).
  // Widening one means moving its neighbour.
  Text* title = MakeText(b, "Title", ad.title, 44, UIPlace::At({0, 0.5f}, {540, 60}, {228, 24}).WithPivot({0, 0.5f}),
                         TextAlign::Left, kInk);
  title->bold = true;
  // Without wrapping the title stays on one line, and best fit shrinks a long one from 44 down to
  // 24 at the least.
  title->horizontalWrap = false;
  title->resizeTextForBestFit = true;
  title->resizeTextMaxSize = 44;
  title->resizeTextMinSize = 24;
  Text* body = MakeText(b, "Body", ad.body, 30, UIPlace::At({0, 0.5f}, {540, 48}, {228, -32}).WithPivot({0, 0.5f}),
                        TextAlign::Left, kGreyInk);
  body->resizeTextForBestFit = true;
  body->resizeTextMaxSize = 30;
  body->resizeTextMinSize = 18;
  Image* cta = MakeImage(b, "CallToAction", UISprite(engine, "button_blue"),
                         UIPlace::At({1, 0.5f}, {260, 104}, {-28, -4}).WithPivot({1, 0.5f}));
  cta->raycastTarget = false;
  Text* ctaText = MakeText(cta->gameObject(), "Text", ad.callToAction, 38, UIPlace::Fill({12, 12, 8, 8}),
                           TextAlign::Center, Color::White());
  ctaText->bold = true;
  ctaText->resizeTextForBestFit = true;
  ctaText->resizeTextMaxSize = 38;
  ctaText->resizeTextMinSize = 20;
  return canvas;
}

FullScreenAdView* BuildFullScreenAdCanvas(Engine& engine, const HouseAd& ad, bool rewarded,
                                          const std::shared_ptr<FullScreenAd>& owner) {
  GameObject* canvas = MakeAdCanvas(engine, rewarded ? "AdRewarded" : "AdInterstitial", kFullScreenAdSortingOrder);
  auto* view = canvas->AddComponent<FullScreenAdView>();
  view->ad = owner;
  // Covers the whole screen and catches every press.
  Image* bg = MakePanel(canvas, "Background", UISprite(engine, "ad_interstitial_bg"));
  GameObject* g = bg->gameObject();
  // The first image wins and gets a box of 680 x 520; the icon is the fallback in a smaller one of
  // 400 x 440. Both are centred on x = 540, the middle of the art. With neither, the area stays
  // blank.
  if (!ad.images.empty()) {
    Image* hero = MakeImage(g, "Image", UISprite(engine, ad.images.front()), ArtRect(200, 380, 880, 900));
    hero->preserveAspect = true;
    hero->raycastTarget = false;
  } else if (!ad.icon.empty()) {
    Image* icon = MakeImage(g, "Image", UISprite(engine, ad.icon), ArtRect(340, 420, 740, 860));
    icon->preserveAspect = true;
    icon->raycastTarget = false;
  }
  AdBadge(g, ArtRect(136, 336, 226, 386), 32);
  Text* title = MakeText(g, "Title", ad.title, 66, ArtRect(140, 930, 940, 1040), TextAlign::Center, kInk);
  title->bold = true;
  title->resizeTextForBestFit = true;
  title->resizeTextMaxSize = 66;
  title->resizeTextMinSize = 32;
  Text* body = MakeText(g, "Body", ad.body, 42, ArtRect(150, 1050, 930, 1210), TextAlign::Center, kGreyInk);
  body->resizeTextForBestFit = true;
  body->resizeTextMaxSize = 42;
  body->resizeTextMinSize = 22;
  Text* cta = MakeText(g, "CallToAction", ad.callToAction, 60, ArtRect(310, 1330, 770, 1460), TextAlign::Center,
                       Color::White());
  cta->bold = true;
  cta->resizeTextForBestFit = true;
  cta->resizeTextMaxSize = 60;
  cta->resizeTextMinSize = 28;
  // The line starts empty and is handed to the view to fill in. An interstitial's view is given no
  // countdown text.
  if (rewarded) {
    Text* line = MakeText(g, "RewardCountdown", "", 46, UIPlace::At({0, 1}, {760, 100}, {44, -40}).WithPivot({0, 1}),
                          TextAlign::Left, Color::White());
    line->bold = true;
    view->countdown = line;
  }
  Button* close = MakeButton(g, "ad-close", UISprite(engine, "ad_close"), "", 0,
                             UIPlace::At({1, 1}, {130, 130}, {-28, -28}).WithPivot({1, 1}));
  // The listener holds a Ref instead of the raw pointer, so a click that arrives once the view is
  // gone finds null and does nothing.
  Ref<FullScreenAdView> self(view);
  close->onClick.AddListener([self] {
    if (FullScreenAdView* v = self.get()) v->Close();
  });
  return view;
}

}  // namespace gg
