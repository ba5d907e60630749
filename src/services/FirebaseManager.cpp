// Attribution start, the analytics start-up check and event logging.
#include "services/FirebaseManager.h"

#include <exception>

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AttributionService.h"

namespace gg {

namespace {

// The token as written in the settings. A token of digits only arrives as a number when
// given with --set; it is taken back as its text.
std::string AppTokenSetting(const Settings& s) {
  // An absent setting, or one of another type such as 1.5 or a list, gives an empty token; the
  // whole number 123456 gives the text "123456".
  if (!s.Has("attribution.appToken")) return "";
  const auto& v = s.values()["attribution.appToken"];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_unsigned() || v.is_number_integer()) return v.dump();
  return "";
}

}  // namespace

void FirebaseManager::Start() {
  if (Instance() != this) return;  // a duplicate on its way out
  Engine& e = *engine();

  AttributionConfig config;
  config.appToken = AppTokenSetting(e.settings());
  config.environment = AttributionConfig::EnvironmentProduction;
  std::string error;
  // A failed attribution start is only logged; the analytics check below runs either way.
  if (!AttributionService::Of(e).Start(config, &error))
    e.log().Error("FirebaseManager: attribution not started: setting attribution.appToken: " + error);

  Ref<FirebaseManager> self(this);
  AnalyticsService::Of(e).CheckAndFixDependenciesAsync([self](DependencyStatus status) {
    FirebaseManager* m = self.get();
    if (!m) return;
    m->dependencyStatus = status;
    Engine& en = *m->engine();
    if (status == DependencyStatus::Available) {
      en.log().Info("Enabling data collection.");
      AnalyticsService& analytics = AnalyticsService::Of(en);
      analytics.SetAnalyticsCollectionEnabled(true);
      analytics.SetSessionTimeoutDuration(30 * 60);
      // Set last, after collection and the session timeout are configured, because Guarded lets
      // events through as soon as it is true. With any other status it is not set here, and the
      // game runs on without sending events.
      m->firebaseInitialized = true;
    } else {
      en.log().Error(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status));
    }
  });
}

// Events logged before the dependency check has succeeded are dropped, not queued. Exceptions
// thrown while sending stop here and become log lines, so a failed event does not interrupt the
// game code that logged it.
template <class Send>
void FirebaseManager::Guarded(const std::string& eventName, Send send) {
  if (!firebaseInitialized) return;
  try {
    send(AnalyticsService::Of(*engine()));
  } catch (const std::exception& ex) {
    engine()->log().Error(ex.what());
  } catch (...) {
    engine()->log().Error("analytics: unknown failure while logging event '" + eventName + "'");
  }
}

void FirebaseManager::LogFireBase(const std::string& eventName, const std::string& parameterName, int number) {
  Guarded(eventName, [&](AnalyticsService& a) { a.LogEvent(eventName, parameterName, int64_t(number)); });
}

// This form takes no parameter name from the caller: the text is logged under ParameterName.
void FirebaseManager::LogFireBase(const std::string& eventName, const std::string& para) {
  Guarded(eventName, [&](AnalyticsService& a) { a.LogEvent(eventName, ParameterName, para); });
}

}  // namespace gg
