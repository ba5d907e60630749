// Native ad assets and view registration.
#include "platform/ads/NativeAd.h"

#include "platform/ads/AdNetwork.h"

namespace gg {

// Ties scene objects to a native ad's assets and traces the ad's first showing. The public methods
// pass their own slot to Register, which fills it and, on the first object accepted, emits the
// trace through the network, held by reference and so needed as long as objects are registered.
NativeAd::NativeAd(AdNetwork& network, HouseAd creative) : network_(network), creative_(std::move(creative)) {}

bool NativeAd::Register(ObjRef& slot, GameObject* object) {
  if (!object) return false;
  slot = object;
  if (!impression_) {
    impression_ = true;
    network_.TraceAd(AdFormat::Native, "show");
  }
  return true;
}

bool NativeAd::RegisterHeadlineTextGameObject(GameObject* o) { return Register(headline_, o); }
bool NativeAd::RegisterBodyTextGameObject(GameObject* o) { return Register(body_, o); }
bool NativeAd::RegisterCallToActionGameObject(GameObject* o) { return Register(callToAction_, o); }
bool NativeAd::RegisterAdvertiserTextGameObject(GameObject* o) { return Register(advertiser_, o); }
bool NativeAd::RegisterIconImageGameObject(GameObject* o) { return Register(icon_, o); }
bool NativeAd::RegisterAdChoicesLogoGameObject(GameObject* o) { return Register(adChoices_, o); }

// Null entries are skipped and not counted, so {a, null, b} returns 2. Repeated calls append to
// images_, whereas the single slots are overwritten.
size_t NativeAd::RegisterImageGameObjects(const std::vector<GameObject*>& objects) {
  size_t n = 0;
  for (GameObject* o : objects) {
    ObjRef slot;
    if (Register(slot, o)) {
      images_.push_back(slot);
      ++n;
    }
  }
  return n;
}

}  // namespace gg
