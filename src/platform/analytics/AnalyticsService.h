// Our own analytics service, one per engine (an engine service), standing in for an
// analytics SDK. Each event it accepts becomes one JSON line appended to
// <data folder>/analytics.jsonl, for a person to read what the game reported:
//   {"name":"start_level","param":"level_start","value":3,"t":12.5,"utc":"2026-01-01T09:00:12Z"}
// and a trace event {"ev":"analytics","name":...,"param":...,"value":...}. With no data
// folder configured only the trace gets them.
//
// The start-up check (CheckAndFixDependenciesAsync) reports its status on a later frame,
// analytics.checkDelay game seconds after it was asked for (default 0), on the engine's
// main thread; the status is the setting analytics.dependencyStatus (default "Available").
// Events are kept only while collection is enabled.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/EngineSystem.h"
#include "platform/analytics/DependencyStatus.h"

namespace gg {

class Engine;

// A refused event name, parameter name or value, or a record that could not be written.
class AnalyticsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AnalyticsService : public EngineSystem {
 public:
  explicit AnalyticsService(Engine& engine);
  static AnalyticsService& Of(Engine& engine);

  void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation);
  void SetAnalyticsCollectionEnabled(bool enabled) { collecting_ = enabled; }
  void SetSessionTimeoutDuration(double seconds) { sessionTimeout_ = seconds; }

  // Names: 1 to 40 letters, digits and '_', starting with a letter, not starting with
  // "firebase_", "google_" or "ga_"; text values up to 100 characters. Throws AnalyticsError.
  void LogEvent(const std::string& name, const std::string& parameterName, int64_t value);
  void LogEvent(const std::string& name, const std::string& parameterName, const std::string& value);

  bool collectionEnabled() const { return collecting_; }
  double sessionTimeoutSeconds() const { return sessionTimeout_; }
  // Events accepted in this run.
  long eventCount() const { return accepted_; }
  // The JSON Lines file, or an empty path when there is no data folder.
  std::filesystem::path file() const;

  void AfterUpdate(Engine& engine) override;

 private:
  struct Check {
    double due;
    long askedFrame;
    std::function<void(DependencyStatus)> continuation;
  };
  void Accept(const std::string& name, const std::string& parameterName, const nlohmann::json& value);

  Engine& engine_;
  bool collecting_ = false;
  double sessionTimeout_ = 1800;
  long accepted_ = 0;
  std::vector<Check> checks_;
};

}  // namespace gg
