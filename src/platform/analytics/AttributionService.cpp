// Start of the attribution service.
#include "platform/analytics/AttributionService.h"

#include "platform/Engine.h"

namespace gg {

// Starts attribution once per engine from a token and an environment. Start checks both and stores
// them only when all checks pass, so a refused first start leaves the service ready for another
// try.
AttributionService& AttributionService::Of(Engine& engine) { return engine.Service<AttributionService>(); }

bool AttributionService::IsAppToken(const std::string& token) {
  if (token.size() != 12) return false;
  for (char c : token)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

bool AttributionService::Start(const AttributionConfig& config, std::string* error) {
  if (started_) return (*error = "attribution is already started", false);
  // The messages tell an empty token from a malformed one without including its text, whereas a
  // bad environment is quoted.
  if (!IsAppToken(config.appToken))
    return (*error = config.appToken.empty() ? "the app token is empty"
                                             : "the app token is not 12 lowercase letters and digits",
            false);
  if (config.environment != AttributionConfig::EnvironmentProduction &&
      config.environment != AttributionConfig::EnvironmentSandbox)
    return (*error = "unknown environment '" + config.environment + "' (production or sandbox)", false);
  config_ = config;
  started_ = true;
  return true;
}

}  // namespace gg
