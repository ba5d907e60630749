// Creation of the persistent services.
#include "services/Services.h"

#include "platform/Engine.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"

namespace gg {

void InstallServices(Engine& engine) {
  // Instance() is only set once an object has woken; during a scene's set-up the objects
  // wake at its end, so also look for ones made earlier in this set-up.
  if (!AdManager::Instance() && !engine.FindObjectOfType<AdManager>(true))
    engine.CreateObject("AdManager")->AddComponent<AdManager>();
  if (!FirebaseManager::Instance() && !engine.FindObjectOfType<FirebaseManager>(true))
    engine.CreateObject("FirebaseManager")->AddComponent<FirebaseManager>();
}

}  // namespace gg
