// The real binary against hostile surroundings: planted scratch folders, and what a run
// does when its files cannot be what it expects.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RunnerTest.h"

namespace gg {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Runs the binary headless with no data folder named and TMPDIR pointing at `temp`. Before
// the binary starts, `plant` gets the path the old scheme would have used
// (<temp>/gridguard-run-<pid>), which the child's pid makes knowable from here.
int RunWithPlantedScratch(const fs::path& temp, const std::string& script,
                          const std::function<void(const fs::path&)>& plant) {
  const fs::path scriptFile = temp.parent_path() / "script.txt";
  std::ofstream(scriptFile) << script;
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[1]);
    char go;
    if (::read(ready[0], &go, 1) != 1) ::_exit(127);
    ::setenv("TMPDIR", temp.c_str(), 1);
    ::unsetenv("GRIDGUARD_DATA");
    const std::string content = std::string(GG_SOURCE_DIR) + "/content";
    ::execl(GG_BINARY, GG_BINARY, "--headless", "--quiet", "--content", content.c_str(), "--script",
            scriptFile.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(ready[0]);
  plant(temp / ("gridguard-run-" + std::to_string(child)));
  (void)!::write(ready[1], "g", 1);
  ::close(ready[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RunnerFiles, ScratchFolderIsFreshAndNeverAPlantedOne) {
  const fs::path root = test::TempDir("scratch");
  const fs::path temp = root / "tmp", victim = root / "victim";
  const std::string script = "wait 1.5\n";

  // A planted link must not receive the run's files nor be removed at the end.
  fs::remove_all(temp);
  fs::remove_all(victim);
  fs::create_directories(temp);
  fs::create_directories(victim);
  fs::path planted;
  EXPECT_EQ(RunWithPlantedScratch(temp, script, [&](const fs::path& p) {
              planted = p;
              fs::create_directory_symlink(victim, p);
            }),
            0);
  EXPECT_TRUE(fs::is_symlink(planted));
  EXPECT_TRUE(fs::is_empty(victim));

  // A planted folder is neither used nor removed.
  fs::remove_all(temp);
  fs::create_directories(temp);
  EXPECT_EQ(RunWithPlantedScratch(temp, script, [&](const fs::path& p) {
              planted = p;
              fs::create_directories(p / "keep");
            }),
            0);
  EXPECT_TRUE(fs::is_directory(planted / "keep"));
  EXPECT_TRUE(fs::is_empty(planted / "keep"));

  // And the run's own folder is gone afterwards: only the planted one is left.
  std::vector<fs::path> left;
  for (const auto& e : fs::directory_iterator(temp)) left.push_back(e.path());
  EXPECT_EQ(left, std::vector<fs::path>{planted});
  fs::remove_all(root);
}

// A run ends without taking its board apart piece by piece: what it wrote still all arrives,
// the trace down to the scenes' unloading and every preference it set.
TEST(RunnerFiles, ARunEndingOnABoardStillWritesItsTraceAndPreferences) {
  const fs::path prefs = test::TempDir("end-on-board") / "prefs.json";
  fs::remove(prefs);
  const test::RunResult run =
      test::RunScript("wait 1.5\nlevel 0\nwait 0.5\n", test::kTwoHeroRow + " --prefs "s + prefs.string(), "end-on-board");
  ASSERT_EQ(run.exitCode, 0) << run.stderrText;
  ASSERT_FALSE(run.Of("level").empty()) << "the board never opened";

  const std::vector<nlohmann::json> scenes = run.Of("scene");
  int loaded = 0, unloaded = 0;
  for (const auto& e : scenes) (e["action"] == "loaded" ? loaded : unloaded) += 1;
  EXPECT_EQ(unloaded, loaded) << "every scene loaded is unloaded at the end";
  ASSERT_FALSE(run.events.empty());
  EXPECT_EQ(run.events.back().value("ev", ""), "scene") << run.events.back().dump();

  nlohmann::json last = nlohmann::json::object();
  for (const auto& e : run.Of("prefs")) last[e["key"].get<std::string>()] = e["value"];
  ASSERT_FALSE(last.empty()) << "the run set no preference";
  std::ifstream in(prefs);
  ASSERT_TRUE(in) << "no preferences file written";
  const nlohmann::json written = nlohmann::json::parse(in, nullptr, false);
  for (const auto& [key, value] : last.items()) EXPECT_EQ(written.value(key, nlohmann::json()), value) << key;
}

TEST(RunnerFiles, DurationsPastTheBoundAndFailedScreenshotsAreScriptErrors) {
  struct Case {
    std::string script;
    const char* expect;
  } cases[] = {
      {"wait 4e7\n", ":1: wait: expects seconds from 0 to 1000000, got 4e7"},
      {"wait 1e30\n", ":1: wait: expects seconds from 0 to 1000000"},
      {"wait 1.5\nclick play\nhold 0 0 1e30\n", ":3: hold: expects seconds from 0 to 1000000"},
      {"wait 0.1\nwait 1\0garbage\n"s, ":2: wait: expects seconds from 0 to 1000000"},
      {"wait 0.1\nscreenshot /dev/full\n", ":2: screenshot: Screenshot /dev/full: cannot write: No space left on device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    auto r = test::RunScript(c.script, "", "bounds");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.stderrText.find(c.expect), std::string::npos) << r.stderrText;
  }
}

TEST(RunnerFiles, AWrongTypeOfAnalyticsCheckDelayIsReported) {
  auto r = test::RunScript("wait 1.5\n", "--set 'analytics.checkDelay=soon'", "delay");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  bool reported = false;
  for (const std::string& line : r.UnexpectedErrors())
    reported |= line == "analytics: setting analytics.checkDelay should be a number of seconds >= 0, found string; using 0";
  EXPECT_TRUE(reported) << r.traceText.substr(0, 2000);
}

// Settings nothing reads, of the wrong kind or past any number are named at start (their
// owners read them then), like every other bad value, and the game goes on.
TEST(RunnerFiles, UnknownWrongKindAndHugeSettingsAreNamedAtStart) {
  struct Case {
    const char* set;
    const char* message;
  } cases[] = {
      {"designer.editor=yes", "setting designer.editor should be true or false, found \"yes\"; using false"},
      {"nosuch.key=1", "setting nosuch.key is not one the game reads; ignored"},
      {"ads.rewardSeconds=1e999", "ads: setting ads.rewardSeconds = \"1e999\" is outside 0..3600; using 3600"},
      {"ads.rewardSeconds=7200", "ads: setting ads.rewardSeconds = 7200 is outside 0..3600; using 3600"},
  };
  for (const Case& c : cases) {
    auto r = test::RunScript("wait 1.5\n", std::string("--set '") + c.set + "'", "set-named");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.UnexpectedErrors(), std::vector<std::string>{c.message}) << c.set;
  }
  auto known = test::RunScript("wait 1.5\n", "--set designer.editor=true --set ads.banner.fillRate=0.5", "set-known");
  EXPECT_TRUE(known.UnexpectedErrors().empty()) << known.UnexpectedErrors().front();
}

// A --set whose text is not UTF-8 used to be kept as it stood and crashed the game when the
// analytics check printed it in its message; it is refused at start like any bad --set.
TEST(RunnerFiles, ASettingThatIsNotUtf8IsRefusedAtStart) {
  auto r = test::RunScript("wait 1.5\n", "--set \"$(printf 'analytics.dependencyStatus=Avail\\370able')\"", "utf8");
  EXPECT_EQ(r.exitCode, 2) << r.stderrText;
  EXPECT_NE(r.stderrText.find("is not UTF-8 text"), std::string::npos) << r.stderrText;
}

// Runs `script` while `path` may be a named pipe: should the game open it and wait, a
// writer (or reader) lets it go after 20 s, setting *released, so the test fails instead of
// hanging.
test::RunResult RunBesidePipe(const fs::path& path, const std::string& script, const std::string& args,
                              const std::string& name, bool* released) {
  std::atomic<bool> done{false}, let{false};
  std::thread guard([&] {
    for (int i = 0; i < 200 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (done) return;
    for (int mode : {O_WRONLY, O_RDONLY})
      if (const int fd = ::open(path.c_str(), mode | O_NONBLOCK); fd >= 0) {
        let = true;
        ::close(fd);
      }
  });
  test::RunResult r = test::RunScript(script, args, name);
  done = true;
  guard.join();
  *released = let;
  return r;
}

// A settings file that is a named pipe or a folder is named in the log and left as it is,
// and the game starts with the build's settings: opening the pipe used to wait for a writer
// forever, before the first frame.
TEST(RunnerFiles, ASettingsPathThatIsNoRegularFileIsReportedAndTheGameGoesOn) {
  struct Case {
    const char* kind;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const fs::path path = test::TempDir("settings-kind") / "settings.json";
    fs::remove_all(path);
    c.make(path);
    const fs::file_type before = fs::symlink_status(path).type();
    bool released = false;
    auto r = RunBesidePipe(path, "wait 1.5\nclick play\nwait 0.5\n", "--settings " + path.string(), "settings-kind",
                           &released);
    EXPECT_FALSE(released) << "the game waited on the pipe";
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.UnexpectedErrors(), std::vector<std::string>{"settings file " + path.string() + " is " + c.kind +
                                                             ", not a regular file; left as it is; the game goes on "
                                                             "with the build's settings"});
    EXPECT_EQ(r.Of("level").size(), 1u) << "the game went on to the board";
    EXPECT_EQ(fs::symlink_status(path).type(), before);
  }
}

// Preferences that cannot be written (their folder's place is taken by a file): the player
// is told once, with the reason, and the won stage still counts for the rest of the run.
TEST(RunnerFiles, AProgressThatCannotBeSavedIsToldOnceWithItsReason) {
  const fs::path blocker = test::TempDir("prefs-unwritable") / "blocker";
  std::ofstream(blocker) << "x";
  std::ifstream in(std::string(GG_SOURCE_DIR) + "/content/solutions/1.txt");
  std::stringstream script;
  script << in.rdbuf() << "click next\nwait 0.5\n";
  auto r = test::RunScript(script.str(), "--prefs " + (blocker / "prefs.json").string(), "prefs-unwritable");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<std::string> notices;
  for (auto& n : r.Of("notice")) notices.push_back(n["text"]);
  EXPECT_EQ(notices, std::vector<std::string>{"Progress could not be saved (not a directory). It is kept while the game runs."})
      << r.traceText;
  bool wonWrite = false;
  for (auto& p : r.Of("prefs")) wonWrite |= p["key"] == "Level" && p["value"] == 1;
  EXPECT_TRUE(wonWrite) << "the win is still stored for the run";
  ASSERT_EQ(r.Of("level").size(), 2u);
  EXPECT_EQ(r.Of("level")[1]["index"], 1) << "Next opens the stage the win unlocked";
  for (const std::string& e : r.UnexpectedErrors())
    EXPECT_EQ(e.rfind("cannot write preferences: " + blocker.string() + ": ", 0), 0u) << e;
}

// A named pipe in the analytics record's place: each event is reported lost, and the game
// plays on (appending to the pipe used to wait for a reader at the first event).
TEST(RunnerFiles, AnAnalyticsRecordThatIsANamedPipeIsReportedAndTheGamePlaysOn) {
  const fs::path data = test::TempDir("analytics-pipe") / "data";
  fs::remove_all(data);
  fs::create_directories(data);
  const fs::path record = data / "analytics.jsonl";
  ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0);
  bool released = false;
  auto r = RunBesidePipe(record, "wait 1.5\nclick play\nwait 0.5\nclick menu\nwait 0.5\n", "--data " + data.string(),
                         "analytics-pipe", &released);
  EXPECT_FALSE(released) << "the game waited on the pipe";
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(r.Of("level").size(), 1u);
  EXPECT_TRUE(r.Of("analytics").empty()) << "no event counts as sent";
  int lost = 0;
  for (const std::string& e : r.UnexpectedErrors())
    lost += e.rfind("analytics: " + record.string() + " is a named pipe, not a regular file; left as it is; event '", 0) == 0;
  EXPECT_GE(lost, 1) << r.traceText.substr(0, 3000);
  EXPECT_EQ(fs::symlink_status(record).type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace gg
