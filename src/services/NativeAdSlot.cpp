// Layout of the native ad panel over native_ad_frame.
#include "services/NativeAdSlot.h"

#include "frame/ArtColors.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace gg {

namespace {

constexpr Color kGreyInk{0.32f, 0.34f, 0.40f, 1};

// A box given in the frame art's pixels (900 x 700, origin top-left), stretching with it.
UIPlace FrameRect(float x0, float y0, float x1, float y1) { return UIPlace::InPicture({900, 700}, x0, y0, x1, y1); }

}  // namespace

// All eight reference members go through the map, so a view added to the class needs its own line
// here.
void NativeAdSlot::RemapRefs(RefRemapper& map) {
  map(panel);
  map(notice);
  map(image);
  map(icon);
  map(adChoices);
  map(headline);
  map(advertiser);
  map(callToAction);
}

// The slot component sits on the panel object itself, which is already inactive when the slot is
// returned. A null parent gives null and builds nothing.
NativeAdSlot* BuildNativeAdPanel(GameObject* parent, const UIPlace& place) {
  if (!parent) return nullptr;
  Engine& e = *parent->engine();
  // The frame catches the pointer: presses on the ad do not reach what lies beneath.
  Image* frame = MakeImage(parent, "NativeAdPanel", UISprite(e, "native_ad_frame"), place);
  GameObject* p = frame->gameObject();
  auto* slot = p->AddComponent<NativeAdSlot>();

  slot->image = MakeRawImage(p, "Image", "", FrameRect(24, 24, 876, 444));
  slot->image->raycastTarget = false;
  // Shares the image's top-left corner at (24, 24) and covers 70 by 40 art pixels of it.
  Text* badge = MakeText(p, "AdBadge", "Ad", 28, FrameRect(24, 24, 94, 64), TextAlign::Center, kInk);
  badge->bold = true;
  slot->adChoices = MakeRawImage(p, "AdChoices", "", FrameRect(778, 36, 824, 82));
  Text* headline = MakeText(p, "Headline", "", 44, FrameRect(40, 452, 860, 514), TextAlign::Left, kInk);
  headline->bold = true;
  // The box is 514 - 452 = 62 art pixels high, too low for two lines at size 44. So wrapping is
  // off and a long headline may shrink, down to size 24.
  headline->horizontalWrap = false;
  headline->resizeTextForBestFit = true;
  headline->resizeTextMaxSize = 44;
  headline->resizeTextMinSize = 24;
  slot->headline = headline;
  slot->advertiser = MakeText(p, "Advertiser", "", 30, FrameRect(40, 512, 584, 550), TextAlign::Left, kGreyInk);
  slot->icon = MakeRawImage(p, "Icon", "", FrameRect(28, 566, 140, 678));
  slot->icon->raycastTarget = false;
  Text* cta = MakeText(p, "CallToAction", "", 40, FrameRect(618, 596, 868, 670), TextAlign::Center, Color::White());
  cta->bold = true;
  cta->resizeTextForBestFit = true;
  cta->resizeTextMaxSize = 40;
  cta->resizeTextMinSize = 20;
  slot->callToAction = cta;

  Button* close = MakeButton(p, "native-ad-close", UISprite(e, "ad_close"), "", 0,
                             UIPlace::At({1, 1}, {96, 96}, {48, 48}).WithPivot({1, 1}));
  // The handler holds a reference rather than the raw pointer, so a press after the panel is gone
  // does nothing. Closing only deactivates the panel: its views stay in the slot and it can be
  // shown again.
  ObjRef panel(p);
  close->onClick.AddPersistentListener([panel] {
    if (GameObject* o = panel.get()) o->SetActive(false);
  });
  p->SetActive(false);
  slot->panel = p;

  // A child of the parent, not of the panel, because it has to be visible while the panel is
  // inactive. Both occupy the same place.
  Text* notice = MakeText(parent, "NativeAdNoConnection", "No connection: the ad could not be loaded.", 36, place,
                          TextAlign::Center, kInk);
  notice->gameObject()->SetActive(false);
  slot->notice = notice->gameObject();
  return slot;
}

}  // namespace gg
