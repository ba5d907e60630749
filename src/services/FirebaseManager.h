// The game's analytics: it starts the attribution service once (with the app token from
// the setting attribution.appToken, production environment) and reports level play through
// the analytics service. Every event is dropped, not queued, until the analytics start-up
// check has reported the service available; a failure inside the service is logged and
// never reaches the caller. Kept for the whole run.
//
//   if (FirebaseManager* fb = FirebaseManager::Instance())
//     fb->LogFireBase("start_level", "level_start", selectedLevel);
#pragma once
#include <string>

#include "frame/SingletonMonoDontDestroy.h"
#include "platform/analytics/DependencyStatus.h"

namespace gg {

class FirebaseManager : public ComponentT<FirebaseManager, SingletonMonoDontDestroy<FirebaseManager>> {
 public:
  // Name of the one parameter of events logged with a text value.
  std::string ParameterName = "count";
  DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;

  // Event `eventName` with one integer parameter.
  void LogFireBase(const std::string& eventName, const std::string& parameterName, int number);
  // Event `eventName` with one text parameter named by ParameterName.
  void LogFireBase(const std::string& eventName, const std::string& para);

  bool isReady() const { return firebaseInitialized; }

  void Start() override;

 protected:
  // Set once by the start-up check's continuation; read before every event.
  bool firebaseInitialized = false;

 private:
  template <class Send>
  void Guarded(const std::string& eventName, Send send);
};

}  // namespace gg
