// Creation of the persistent services.
#include "services/Services.h"

#include "platform/Engine.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "services/NativeAdSlot.h"

namespace gg {

namespace {

// The kept T, or a new one when there is none yet. Instance() is only set once an object
// has woken, and during a scene's set-up the objects wake at its end, so the loaded scenes
// (the kept-across-loads objects with them) are searched instead: that finds one made
// earlier in this set-up too.
template <class T>
T* KeptOrNewService(Engine& engine, const char* name) {
  if (T* kept = engine.FindObjectOfType<T>(true)) return kept;
  return engine.CreateObject(name)->AddComponent<T>();
}

}  // namespace

void InstallServices(Engine& engine, NativeAdSlot* nativeAdSlot, AdManager** ads, FirebaseManager** analytics) {
  AdManager* a = KeptOrNewService<AdManager>(engine, "AdManager");
  a->nativeAdSlot = nativeAdSlot;
  FirebaseManager* f = KeptOrNewService<FirebaseManager>(engine, "FirebaseManager");
  if (ads) *ads = a;
  if (analytics) *analytics = f;
}

}  // namespace gg
