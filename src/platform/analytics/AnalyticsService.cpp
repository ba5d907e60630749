// The analytics service: name rules, the JSON Lines record and the trace.
#include "platform/analytics/AnalyticsService.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ctime>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/Resources.h"

namespace gg {

namespace fs = std::filesystem;

namespace {

// Checks and records analytics events, and answers dependency checks on a later frame. Both
// LogEvent overloads wrap their value as JSON and pass it to Accept, which checks the names,
// appends a line to the file when there is a data folder, then counts and traces the event.
// CheckAndFixDependenciesAsync only queues a request; AfterUpdate takes out the due ones and calls
// them back. Names are checked even while collection is off, so a bad name throws either way.
void CheckName(const std::string& name, const char* what) {
  auto refuse = [&](const std::string& why) {
    throw AnalyticsError("analytics: " + std::string(what) + " '" + name + "' " + why);
  };
  if (name.empty() || name.size() > 40) refuse("must be 1 to 40 characters long");
  if (!std::isalpha(static_cast<unsigned char>(name[0]))) refuse("must start with a letter");
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') refuse("may hold only letters, digits and '_'");
  // Only the start is tested: ga_start is refused, mega_start passes.
  for (const char* reserved : {"firebase_", "google_", "ga_"})
    if (name.rfind(reserved, 0) == 0) refuse(std::string("must not start with the reserved prefix ") + reserved);
}

std::string IsoUtc(double utcSeconds) {
  // floor goes to the earlier second for times before 1970 too: -0.5 becomes -1, where a plain
  // cast would give 0.
  std::time_t t = static_cast<std::time_t>(std::floor(utcSeconds));
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return buf;
}

}  // namespace

AnalyticsService::AnalyticsService(Engine& engine) : engine_(engine) {}

AnalyticsService& AnalyticsService::Of(Engine& engine) { return engine.Service<AnalyticsService>(); }

fs::path AnalyticsService::file() const {
  const fs::path& folder = engine_.resources().dataFolder();
  return folder.empty() ? fs::path() : folder / "analytics.jsonl";
}

void AnalyticsService::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
  const Settings& s = engine_.settings();
  double delay = s.GetNumber("analytics.checkDelay", 0);
  if (s.Has("analytics.checkDelay") && !s.values()["analytics.checkDelay"].is_number()) {
    engine_.log().Error(std::string("analytics: setting analytics.checkDelay should be a number of seconds >= 0, found ") +
                        s.values()["analytics.checkDelay"].type_name() + "; using 0");
    delay = 0;
  } else if (!(delay >= 0)) {
    // Reached by negative numbers and by NaN, since NaN fails the test delay >= 0 as well.
    engine_.log().Error("analytics: setting analytics.checkDelay should be a number of seconds >= 0; using 0");
    delay = 0;
  }
  // The frame number is kept beside the due time so that a delay of 0 still waits for a later
  // frame.
  checks_.push_back({engine_.time().time + delay, engine_.time().frameCount, std::move(continuation)});
}

void AnalyticsService::AfterUpdate(Engine&) {
  if (checks_.empty()) return;
  std::vector<Check> due;
  // The small tolerance keeps rounding in the sum of time and delay from holding a check back one
  // more frame.
  const double now = engine_.time().time + 1e-9;
  const long frame = engine_.time().frameCount;
  for (auto it = checks_.begin(); it != checks_.end();) {
    if (it->due <= now && it->askedFrame < frame) {
      // Due checks leave checks_ before any continuation runs, so a continuation may ask for
      // another check without disturbing this loop.
      due.push_back(std::move(*it));
      it = checks_.erase(it);
    } else {
      ++it;
    }
  }
  if (due.empty()) return;
  DependencyStatus status = DependencyStatus::Available;
  const Settings& s = engine_.settings();
  if (s.Has("analytics.dependencyStatus")) {
    std::string name = s.GetString("analytics.dependencyStatus");
    if (auto parsed = ParseDependencyStatus(name)) {
      status = *parsed;
    } else {
      engine_.log().Error("analytics: setting analytics.dependencyStatus = " + s.values()["analytics.dependencyStatus"].dump() +
                          " is not a dependency status (Available, UnavailableOther, ...); the check reports UnavailableOther");
      status = DependencyStatus::UnavailableOther;
    }
  }
  for (Check& c : due)
    if (c.continuation) c.continuation(status);
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName, int64_t value) {
  Accept(name, parameterName, nlohmann::json(value));
}

void AnalyticsService::LogEvent(const std::string& name, const std::string& parameterName, const std::string& value) {
  // size() counts bytes, so in UTF-8 a text of 60 two-byte letters measures 120 and is refused.
  if (value.size() > 100)
    throw AnalyticsError("analytics: the text value of parameter '" + parameterName + "' of event '" + name +
                         "' is longer than 100 characters");
  Accept(name, parameterName, nlohmann::json(value));
}

void AnalyticsService::Accept(const std::string& name, const std::string& parameterName, const nlohmann::json& value) {
  CheckName(name, "event name");
  CheckName(parameterName, "parameter name");
  // With collection off the event ends here: no line, no count, no trace.
  if (!collecting_) return;
  if (fs::path path = file(); !path.empty()) {
    nlohmann::ordered_json line = {{"name", name},
                                   {"param", parameterName},
                                   {"value", value},
                                   {"t", std::round(engine_.time().time * 1e6) / 1e6},
                                   {"utc", IsoUtc(engine_.clock().UtcNow())}};
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    // The replace handler swaps invalid UTF-8 for the replacement character, where the default
    // handler would throw out of dump.
    const std::string record = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    const char* notRegular = nullptr;
    std::string why;
    if (!AppendToRegularFile(path, record, &notRegular, &why))
      throw AnalyticsError(notRegular ? "analytics: " + path.string() + " is " + notRegular +
                                            ", not a regular file; left as it is; event '" + name + "' is lost"
                                      : "analytics: cannot write " + path.string() + ": " + why + "; event '" + name +
                                            "' is lost");
  }
  // Reached only when the line was written or no file is configured, so a failed write neither
  // counts nor traces the event.
  ++accepted_;
  engine_.trace().Emit("analytics", {{"name", name}, {"param", parameterName}, {"value", value}});
}

}  // namespace gg
