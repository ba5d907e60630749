// Analytics through FirebaseManager: the start-up check, events dropped until it has
// passed, both log forms, failures caught and logged, and the attribution token kept out
// of every log line, trace event and written record.
#include <gtest/gtest.h>

#include <fstream>

#include "AdFixture.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/AttributionService.h"
#include "services/FirebaseManager.h"

namespace gg {
namespace {

// Reads what the manager did from two places, the engine's in-memory trace and the record file in
// the data folder, so a test can tell an event that was sent from one that was dropped or lost.
struct FirebaseManagerTest : AdFixture {
  FirebaseManager* Make() { return engine.CreateObject("FirebaseManager")->AddComponent<FirebaseManager>(); }
  // The manager made and its start-up check completed.
  FirebaseManager* MakeReady() {
    FirebaseManager* fb = Make();
    // Two frames are needed: the check is asked for in the first and completes in the second.
    Step(2);
    EXPECT_TRUE(fb->isReady());
    return fb;
  }
  // Keeps just the three fields that Event() builds, so the lists can be compared directly without
  // the other details of a trace entry.
  std::vector<nlohmann::json> Sent() {
    std::vector<nlohmann::json> out;
    for (const auto& e : engine.trace().kept())
      if (e["ev"] == "analytics") out.push_back({{"name", e["name"]}, {"param", e["param"]}, {"value", e["value"]}});
    return out;
  }
  // A file that does not exist gives an empty list, and a line that is not valid JSON throws and
  // so fails the test.
  std::vector<nlohmann::json> FileLines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(engine.config().dataFolder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // Joins the trace and the raw file text, unparsed, so a search also finds text in fields no test
  // thinks to name.
  std::string Everything() {
    std::string all;
    for (const auto& e : engine.trace().kept()) all += e.dump() + "\n";
    std::ifstream in(engine.config().dataFolder / "analytics.jsonl");
    all += std::string(std::istreambuf_iterator<char>(in), {});
    return all;
  }
};

// The value stays JSON, so a number and its text form compare as different.
nlohmann::json Event(const char* name, const char* param, nlohmann::json value) {
  return {{"name", name}, {"param", param}, {"value", value}};
}

TEST_F(FirebaseManagerTest, EventsBeforeTheCheckHasPassedAreDroppedAndLaterOnesAreSent) {
  FirebaseManager* fb = Make();
  Step();  // first frame: the check is asked for and completes on a later frame
  // Falls between the two frames of the check, at a time when the manager exists but is not ready.
  fb->LogFireBase("start_level", "level_start", 2);
  EXPECT_FALSE(fb->isReady());
  Step();
  ASSERT_TRUE(fb->isReady());
  EXPECT_EQ(fb->dependencyStatus, DependencyStatus::Available);
  auto enabling = LogsOf("Enabling data collection.");
  ASSERT_EQ(enabling.size(), 1u);
  EXPECT_EQ(enabling[0].level, "info");
  EXPECT_TRUE(AnalyticsService::Of(engine).collectionEnabled());
  EXPECT_DOUBLE_EQ(AnalyticsService::Of(engine).sessionTimeoutSeconds(), 30 * 60);
  EXPECT_TRUE(Sent().empty()) << "an event raised before the check is lost, not queued";

  fb->LogFireBase("start_level", "level_start", 3);
  fb->LogFireBase("start_level", "level_start", 3);  // a replay reports again
  fb->LogFireBase("win_level", "level_win", 3);
  const std::vector<nlohmann::json> expected = {Event("start_level", "level_start", 3),
                                                Event("start_level", "level_start", 3),
                                                Event("win_level", "level_win", 3)};
  EXPECT_EQ(Sent(), expected);
  auto lines = FileLines();
  // Three lines for the three later calls, so the early event left nothing in the file either.
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < lines.size(); ++i) {
    // A written line carries a time stamp and a run time as well, so it is rebuilt from its three
    // shared fields before comparing.
    EXPECT_EQ(Event(lines[i]["name"].get<std::string>().c_str(), lines[i]["param"].get<std::string>().c_str(),
                    lines[i]["value"]),
              expected[i]);
    EXPECT_TRUE(lines[i]["utc"].is_string());
    EXPECT_TRUE(lines[i]["t"].is_number());
  }
}

TEST_F(FirebaseManagerTest, AFailedCheckLogsItsStatusAndDropsEveryEventForTheRun) {
  // The second status is not a known name and is reported as UnavailableOther, so a mistyped
  // setting counts as a failed check and not as a passed one.
  const std::vector<std::pair<nlohmann::json, std::string>> cases = {
      {"UnavailableMissing", "Could not resolve all Firebase dependencies: UnavailableMissing"},
      {"Maybe", "Could not resolve all Firebase dependencies: UnavailableOther"},
  };
  for (const auto& [status, line] : cases) {
    Engine e{Config()};
    e.trace().KeepInMemory(true);
    // Has to be in place before the manager is made, which is why each case builds an engine of
    // its own.
    e.settings().Set("analytics.dependencyStatus", status);
    e.scenes().AddToBuild("Main", [](Engine&) {});
    e.scenes().LoadScene(0);
    e.Frame({}, dt);
    auto* fb = e.CreateObject("FirebaseManager")->AddComponent<FirebaseManager>();
    // An event is tried in each of thirty frames, far beyond the two a passing check takes. The
    // single error expected below shows that the failure is logged once and not per event or
    // frame.
    for (int i = 0; i < 30; ++i) {
      e.Frame({}, dt);
      fb->LogFireBase("start_level", "level_start", i);
    }
    EXPECT_FALSE(fb->isReady()) << status;
    int errors = 0, analytics = 0;
    for (const auto& ev : e.trace().kept()) {
      // The kind is tested first because other events need not have a level or text, and reading a
      // missing key of a const JSON object is undefined.
      if (ev["ev"] == "log" && ev["level"] == "error" && ev["text"] == line) ++errors;
      if (ev["ev"] == "analytics") ++analytics;
    }
    EXPECT_EQ(errors, 1) << status;
    EXPECT_EQ(analytics, 0) << status;
  }
}

TEST_F(FirebaseManagerTest, TheTextFormUsesTheParameterNameField) {
  FirebaseManager* fb = MakeReady();
  fb->LogFireBase("shop_open", "blue");
  // The field is read at each call, so the change affects the next event and not the one already
  // sent under the default name "count".
  fb->ParameterName = "colour";
  fb->LogFireBase("shop_open", "red");
  EXPECT_EQ(Sent(), (std::vector<nlohmann::json>{Event("shop_open", "count", "blue"), Event("shop_open", "colour", "red")}));
}

TEST_F(FirebaseManagerTest, FailuresInsideTheServiceAreLoggedAndNeverReachTheCaller) {
  FirebaseManager* fb = MakeReady();
  struct Case {
    // Each call is stored and run later in the loop. It captures the manager's pointer by
    // reference, so that variable must still be in scope then.
    std::function<void()> call;
    std::string error;
  };
  const std::vector<Case> cases = {
      {[&] { fb->LogFireBase("bad name!", "level_start", 1); },
       "analytics: event name 'bad name!' may hold only letters, digits and '_'"},
      {[&] { fb->LogFireBase("firebase_level", "level_start", 1); },
       "analytics: event name 'firebase_level' must not start with the reserved prefix firebase_"},
      {[&] { fb->LogFireBase("start_level", "1st", 1); }, "analytics: parameter name '1st' must start with a letter"},
      {[&] { fb->LogFireBase("note", std::string(101, 'x')); },
       "analytics: the text value of parameter 'count' of event 'note' is longer than 100 characters"},
  };
  for (const Case& c : cases) {
    EXPECT_NO_THROW(c.call());
    auto lines = LogsOf(c.error);
    ASSERT_EQ(lines.size(), 1u) << c.error;
    EXPECT_EQ(lines[0].level, "error");
  }
  // An event that is refused is not traced as sent.
  EXPECT_TRUE(Sent().empty());

  // A record that cannot be written: the data folder's place is taken by a file.
  std::ofstream(engine.config().dataFolder) << "not a folder";
  // The folder's path now names a plain file, so opening anything below it fails. This relies on
  // the folder not having been made yet, so no event may be recorded earlier in this test.
  EXPECT_NO_THROW(fb->LogFireBase("start_level", "level_start", 4));
  const std::string lost = "analytics: cannot write " + (engine.config().dataFolder / "analytics.jsonl").string() +
                           ": Not a directory; event 'start_level' is lost";
  EXPECT_EQ(LogsOf(lost).size(), 1u);
  // The failed write also keeps the event out of the trace, so the trace does not claim something
  // the file lacks.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(FirebaseManagerTest, TheAttributionTokenIsRecordedButNeverLoggedTracedOrWritten) {
  const std::string token = "zq7x9k2m4p1w";
  // Set before the manager is made, since that is when attribution gets its chance to start.
  engine.settings().Set("attribution.appToken", token);
  FirebaseManager* fb = MakeReady();
  fb->LogFireBase("start_level", "level_start", 1);
  AttributionService& attribution = AttributionService::Of(engine);
  EXPECT_TRUE(attribution.started());
  EXPECT_EQ(attribution.environment(), "production");
  EXPECT_EQ(attribution.appToken(), token);
  const std::string all = Everything();
  // Shows that the searched text really holds the event. Without this, the two absence checks
  // below would pass on an empty text.
  EXPECT_NE(all.find("start_level"), std::string::npos);
  EXPECT_EQ(all.find(token), std::string::npos);
  EXPECT_EQ(all.find("appToken"), std::string::npos);
}

// Each case in an engine of its own (the fixture's has no manager, so each new one is the
// first of its run).
TEST_F(FirebaseManagerTest, ABadTokenIsReportedWithoutItsValueAndAttributionStaysOff) {
  // Each value is paired with whether attribution should start. Refused are capitals, a text that
  // is too short and one that is a character too long. A number of twelve digits is accepted
  // although it is not a string.
  const std::vector<std::pair<nlohmann::json, bool>> tokens = {
      {"ZQ7X9K2M4P1W", false}, {"zq7x9k", false}, {"zq7x9k2m4p1w0", false}, {123456789012, true}};
  for (const auto& [value, starts] : tokens) {
    Engine e{Config()};
    e.trace().KeepInMemory(true);
    e.settings().Set("attribution.appToken", value);
    e.scenes().AddToBuild("Main", [](Engine&) {});
    e.scenes().LoadScene(0);
    e.Frame({}, dt);
    e.CreateObject("FirebaseManager")->AddComponent<FirebaseManager>();
    // One frame is enough here, as attribution does not wait for the analytics check that
    // completes a frame later.
    e.Frame({}, dt);
    EXPECT_EQ(AttributionService::Of(e).started(), starts) << value;
    // A string is taken without its JSON quotes, because with them the search could miss the same
    // text inside a longer message.
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    bool reported = false;
    for (const auto& ev : e.trace().kept()) {
      // Checked in every kept event and for the accepted value too, not just in the error line.
      EXPECT_EQ(ev.dump().find(text), std::string::npos) << value;
      // Only the start of the message is compared, which leaves the wording of the reason free.
      if (ev["ev"] == "log" && ev["text"].get<std::string>().starts_with("FirebaseManager: attribution not started: "
                                                                         "setting attribution.appToken: "))
        reported = true;
    }
    // The report and the start exclude each other: a refused token must be reported, and an
    // accepted one must not be.
    EXPECT_EQ(reported, !starts) << value;
  }
}

}  // namespace
}  // namespace gg
