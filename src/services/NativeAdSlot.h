// The native ad panel of a screen (the end-of-level panel): our native_ad_frame art with
// slots for the headline, advertiser, icon, main image, ad-choices logo and call-to-action,
// a close button "native-ad-close", and beside it the "no connection" line. The scene that
// builds it hands it to AdManager (InstallServices), which takes its views when it needs
// them, so a screen built before AdManager has woken, or rebuilt with a reloaded scene, is
// used all the same.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/UIFactory.h"

namespace gg {

class RawImage;
class Text;

class NativeAdSlot : public ComponentT<NativeAdSlot> {
 public:
  ObjRef panel;
  ObjRef notice;
  Ref<RawImage> image, icon, adChoices;
  Ref<Text> headline, advertiser, callToAction;

  void RemapRefs(RefRemapper& map) override;
};

// Builds the panel (inactive until the ad is shown) and the notice (inactive) under
// `parent` at `place`; the art is 900 x 700 units and its slots stretch with the box.
NativeAdSlot* BuildNativeAdPanel(GameObject* parent, const UIPlace& place);

}  // namespace gg
