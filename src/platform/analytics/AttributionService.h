// Our own install-attribution service, one per engine (an engine service), standing in for
// an attribution SDK. It is started once with the app's token and an environment; it keeps
// the token for itself and never writes it to the log or the trace.
#pragma once
#include <string>

#include "platform/EngineSystem.h"

namespace gg {

class Engine;

struct AttributionConfig {
  static constexpr const char* EnvironmentProduction = "production";
  static constexpr const char* EnvironmentSandbox = "sandbox";
  std::string appToken;
  std::string environment = EnvironmentProduction;
};

class AttributionService : public EngineSystem {
 public:
  explicit AttributionService(Engine&) {}
  static AttributionService& Of(Engine& engine);

  // A token is 12 lowercase letters and digits. False, with *error saying what is wrong
  // (without the token itself), for a bad configuration or a second start.
  bool Start(const AttributionConfig& config, std::string* error);
  static bool IsAppToken(const std::string& token);

  bool started() const { return started_; }
  const std::string& environment() const { return config_.environment; }
  // For the attribution records only; callers must not print it.
  const std::string& appToken() const { return config_.appToken; }

 private:
  AttributionConfig config_;
  bool started_ = false;
};

}  // namespace gg
