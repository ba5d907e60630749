// Stored preferences: persistence across instances, typed reads, recovery from damaged
// files, write failures, the write sink, and crash safety of the file under SIGKILL.
#include "platform/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Random.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("gg-prefs-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A Prefs on file_ whose messages land in errors_.
  Prefs Open() {
    return Prefs(file_, [this](const std::string& m) { errors_.push_back(m); });
  }

  fs::path dir_, file_;
  std::vector<std::string> errors_;
};

TEST_F(PrefsTest, ValuesSurviveIntoAFreshInstance) {
  {
    Prefs prefs = Open();
    prefs.SetInt("Level", 3);
    prefs.SetInt("Hints", -2);
    prefs.SetString("dataMap", "[[1,2],[0,3]]");
    prefs.SetString("Odd", "quote\" slash\\ newline\n \xc3\xa9");
    prefs.SetInt("Gone", 1);
    prefs.DeleteKey("Gone");
    prefs.SetInt("Level", 4);
  }
  Prefs prefs = Open();
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(prefs.GetInt("Level"), 4);
  EXPECT_EQ(prefs.GetInt("Hints"), -2);
  EXPECT_EQ(prefs.GetString("dataMap"), "[[1,2],[0,3]]");
  EXPECT_EQ(prefs.GetString("Odd"), "quote\" slash\\ newline\n \xc3\xa9");
  EXPECT_FALSE(prefs.HasKey("Gone"));
  EXPECT_EQ(prefs.GetInt("Gone", 9), 9);
  EXPECT_EQ(nlohmann::json::parse(ReadBytes(file_))["Level"], 4);

  prefs.DeleteAll();
  EXPECT_FALSE(prefs.HasKey("Level"));
  EXPECT_FALSE(Open().HasKey("Level"));
  EXPECT_EQ(ReadBytes(file_), "{}");
}

TEST_F(PrefsTest, MissingFolderIsCreatedOnFirstWrite) {
  file_ = dir_ / "a" / "b" / "prefs.json";
  Prefs prefs = Open();
  prefs.SetString("LastLogin", "0");
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(Open().GetString("LastLogin"), "0");
}

TEST_F(PrefsTest, ReadingTheOtherTypeGivesTheFallback) {
  Prefs memory;
  Prefs onDisk = Open();
  for (Prefs* prefs : {&memory, &onDisk}) {
    prefs->SetString("Text", "5");
    prefs->SetInt("Number", 3);
    EXPECT_EQ(prefs->GetInt("Text", 9), 9);
    EXPECT_EQ(prefs->GetString("Number", "d"), "d");
    EXPECT_EQ(prefs->GetInt("Missing", 7), 7);
    EXPECT_EQ(prefs->GetString("Missing", "m"), "m");
    EXPECT_TRUE(prefs->HasKey("Text"));
    EXPECT_TRUE(prefs->HasKey("Number"));
    prefs->SetInt("Text", 1);  // a key may change type
    EXPECT_EQ(prefs->GetInt("Text"), 1);
  }
  EXPECT_TRUE(memory.File().empty());
  EXPECT_TRUE(errors_.empty());
}

TEST_F(PrefsTest, DamagedFileIsReportedOnceKeptAsBackupAndReplacedByTheNextWrite) {
  const std::string cases[] = {
      "{\"Level\": 3, \"Hin",          // torn
      "",                              // empty
      "[1, 2]",                        // root not an object
      "\"text\"",                      // root not an object
      std::string("\x00\xff\x01{", 4),  // binary junk
      std::string("{\"Level\":7}\0garbage", 19),   // a file is all of its bytes
      "{\"Deep\":" + std::string(100000, '[') + std::string(100000, ']') + "}",  // nested past the bound
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(bytes);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    errors_.clear();
    WriteBytes(file_, bytes);
    {
      Prefs prefs = Open();
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_NE(errors_[0].find(file_.string()), std::string::npos) << errors_[0];
      EXPECT_EQ(ReadBytes(dir_ / "prefs.json.bad"), bytes);
      EXPECT_FALSE(prefs.HasKey("Level"));
      EXPECT_EQ(prefs.GetInt("Level", 1), 1);
      prefs.SetInt("Level", 5);
    }
    EXPECT_EQ(Open().GetInt("Level"), 5);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(ReadBytes(dir_ / "prefs.json.bad"), bytes);
  }

  // A second damaged file does not overwrite the first backup.
  WriteBytes(file_, "second damage");
  errors_.clear();
  Open();
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(ReadBytes(dir_ / "prefs.json.bad"), cases[std::size(cases) - 1]);
  EXPECT_EQ(ReadBytes(dir_ / "prefs.json.bad.1"), "second damage");
}

TEST_F(PrefsTest, SomethingOtherThanARegularFileIsReportedAndLeftAlone) {
  struct Case {
    const char* kind;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }},
      {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    errors_.clear();
    c.make(file_);
    const fs::file_status before = fs::symlink_status(file_);
    ::alarm(20);  // opening a named pipe for reading must not wait for a writer
    {
      Prefs prefs = Open();
      ::alarm(0);
      ASSERT_EQ(errors_.size(), 1u);
      EXPECT_NE(errors_[0].find(file_.string() + " is " + c.kind), std::string::npos) << errors_[0];
      prefs.SetInt("Music", 1);  // kept in memory, nothing written there
      EXPECT_EQ(prefs.GetInt("Music"), 1);
      EXPECT_EQ(errors_.size(), 1u);
    }
    EXPECT_EQ(fs::symlink_status(file_).type(), before.type());
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json.bad"));
    std::vector<fs::path> left;
    for (const auto& e : fs::directory_iterator(dir_)) left.push_back(e.path());
    EXPECT_EQ(left, std::vector<fs::path>{file_});
  }
}

TEST_F(PrefsTest, ValuesOfOtherTypesAreReportedByKeyIgnoredAndKept) {
  WriteBytes(file_, R"({"Level": 3, "Name": "x", "Neg": -4, "Speed": 1.5, "Flag": true,
                        "Big": 5000000000, "List": [1], "Nothing": null})");
  Prefs prefs = Open();
  ASSERT_EQ(errors_.size(), 5u);
  const char* ignored[] = {"Speed", "Flag", "Big", "List", "Nothing"};
  for (const char* key : ignored) {
    bool named = false;
    for (const std::string& m : errors_) named |= m.find('"' + std::string(key) + '"') != m.npos;
    EXPECT_TRUE(named) << key;
    EXPECT_FALSE(prefs.HasKey(key)) << key;
  }
  EXPECT_EQ(prefs.GetInt("Level"), 3);
  EXPECT_EQ(prefs.GetString("Name"), "x");
  EXPECT_EQ(prefs.GetInt("Neg"), -4);
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.bad"));  // the file itself is fine

  prefs.SetInt("Level", 4);
  prefs.SetInt("Speed", 2);  // a stored value replaces an ignored one
  const nlohmann::json written = nlohmann::json::parse(ReadBytes(file_));
  EXPECT_EQ(written["Level"], 4);
  EXPECT_EQ(written["Speed"], 2);
  EXPECT_EQ(written["Big"], 5000000000);
  EXPECT_EQ(written["List"], nlohmann::json::array({1}));
}

TEST_F(PrefsTest, AFileOfManyIgnoredValuesIsReportedInAFewLines) {
  nlohmann::json many = nlohmann::json::object();
  for (int i = 0; i < 5000; ++i) many["k" + std::to_string(i)] = nlohmann::json::array();
  WriteBytes(file_, many.dump());
  Prefs prefs = Open();
  ASSERT_EQ(errors_.size(), 11u);
  EXPECT_EQ(errors_.back(), "preferences file " + file_.string() + ": ... and 4,990 more");
}

TEST_F(PrefsTest, WriteFailureIsReportedAndTheValueKeptInMemory) {
  WriteBytes(dir_ / "plain", "x");
  file_ = dir_ / "plain" / "prefs.json";  // parent is a file, so nothing can be written
  Prefs prefs = Open();
  EXPECT_TRUE(errors_.empty());
  int seen = 0;
  prefs.SetWriteSink([&](const std::string&, const nlohmann::json&) { ++seen; });
  prefs.SetInt("Level", 8);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find((dir_ / "plain").string()), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[0].find("Not a directory"), std::string::npos) << errors_[0];
  EXPECT_EQ(prefs.GetInt("Level"), 8);
  EXPECT_EQ(seen, 1);
}

TEST_F(PrefsTest, EachReasonAWriteFailedIsGivenOnceAndTheNextGoodWriteKeepsEverything) {
  WriteBytes(dir_ / "plain", "x");
  file_ = dir_ / "plain" / "prefs.json";
  Prefs prefs = Open();
  prefs.SetInt("Level", 3);
  prefs.SetString("Solved", "0,1,2");
  EXPECT_EQ(prefs.TakeNewFailureReasons(), std::vector<std::string>{"Not a directory"});
  prefs.SetInt("Hints", 2);
  EXPECT_TRUE(prefs.TakeNewFailureReasons().empty()) << "the same reason again";
  // Another kind: the file's place taken by a folder after the start.
  fs::remove(dir_ / "plain");
  fs::create_directories(file_ / "inside");
  prefs.SetInt("Music", 0);
  EXPECT_EQ(prefs.TakeNewFailureReasons(), std::vector<std::string>{"Is a directory"});
  fs::remove_all(file_);
  prefs.SetInt("Sound", 1);
  EXPECT_TRUE(prefs.TakeNewFailureReasons().empty());
  const nlohmann::json written = nlohmann::json::parse(ReadBytes(file_));
  EXPECT_EQ(written, (nlohmann::json{{"Level", 3}, {"Solved", "0,1,2"}, {"Hints", 2}, {"Music", 0}, {"Sound", 1}}));
}

TEST_F(PrefsTest, WriteSinkSeesEachChangeAfterItIsOnDisk) {
  Prefs prefs = Open();
  std::vector<std::string> seen;
  prefs.SetWriteSink([&](const std::string& key, const nlohmann::json& value) {
    seen.push_back(key + "=" + value.dump());
    const Prefs reread(file_);
    EXPECT_EQ(reread.HasKey(key), !value.is_null()) << key;
  });
  prefs.SetInt("Sound", 0);
  prefs.SetString("dataMap", "[[2]]");
  prefs.DeleteKey("Sound");
  prefs.SetInt("Level", 2);
  prefs.DeleteAll();
  EXPECT_EQ(seen, (std::vector<std::string>{"Sound=0", "dataMap=\"[[2]]\"", "Sound=null",
                                            "Level=2", "Level=null", "dataMap=null"}));
  EXPECT_TRUE(errors_.empty());
}

// Written on the writer thread: the last of a burst of changes is on disk once the store
// is gone, and a write that fails there is still reported, on the caller's side.
TEST_F(PrefsTest, BackgroundWritingKeepsTheLastChangeAndReportsFailures) {
  {
    Prefs prefs = Open();
    prefs.WriteInBackground();
    for (int level = 1; level <= 50; ++level) prefs.SetInt("Level", level);
    prefs.SetString("dataMap", "[[2]]");
    prefs.DeleteKey("Hints");
  }
  const Prefs reread(file_);
  EXPECT_EQ(reread.GetInt("Level"), 50);
  EXPECT_EQ(reread.GetString("dataMap"), "[[2]]");
  EXPECT_TRUE(errors_.empty());

  WriteBytes(dir_ / "plain", "x");
  file_ = dir_ / "plain" / "prefs.json";  // parent is a file, so nothing can be written
  {
    Prefs prefs = Open();
    prefs.WriteInBackground();
    prefs.SetInt("Level", 8);
    EXPECT_EQ(prefs.GetInt("Level"), 8);
  }
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find("Not a directory"), std::string::npos) << errors_[0];
}

TEST(PrefsFolderTest, DefaultFolderFollowsTheEnvironment) {
  auto saved = [](const char* name) -> std::pair<bool, std::string> {
    const char* v = std::getenv(name);
    return {v != nullptr, v ? v : ""};
  };
  const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  auto set = [](const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  };
  struct Case {
    const char* xdg;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/x/data", "/home/u", "/x/data/gridguard"},
      {nullptr, "/home/u", "/home/u/.local/share/gridguard"},
      {"relative", "/home/u", "/home/u/.local/share/gridguard"},
      {"", "/home/u", "/home/u/.local/share/gridguard"},
      {nullptr, nullptr, fs::current_path() / "gridguard"},
  };
  for (const Case& c : cases) {
    set("XDG_DATA_HOME", c.xdg);
    set("HOME", c.home);
    EXPECT_EQ(Prefs::DefaultFolder("gridguard"), c.expected);
  }
  set("XDG_DATA_HOME", xdg.first ? xdg.second.c_str() : nullptr);
  set("HOME", home.first ? home.second.c_str() : nullptr);
}

// The text the kill test's writer stores with counter n: its length varies so the file
// both grows and shrinks between writes.
std::string TextFor(int n) {
  return std::to_string(n) + ":" + std::string(size_t(n) * 997 % 20000, char('a' + n % 26));
}

TEST_F(PrefsTest, WriterKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
  {
    Prefs prefs = Open();
    prefs.SetInt("Counter", 0);
    prefs.SetString("Text", TextFor(0));
  }
  Random random(20261223);
  int last = 0, advancedRounds = 0;
  for (int round = 0; round < 200; ++round) {
    // The writer tells the parent once its first write has landed, so every round makes
    // progress however slowly the disk syncs; the kill then comes at a random moment of the
    // writes that follow.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      // Any reported problem ends the writer early, which the parent sees in its status.
      // Text first catches up with Counter (the previous writer may have died between
      // the two), so on disk Text always belongs to Counter or to the one before.
      Prefs prefs(file_, [](const std::string&) { ::_exit(3); });
      int n = prefs.GetInt("Counter");
      prefs.SetString("Text", TextFor(n));
      prefs.SetInt("Counter", ++n);
      prefs.SetString("Text", TextFor(n));
      const char one = 1;
      if (::write(ready[1], &one, 1) != 1) ::_exit(4);
      for (;;) {
        prefs.SetInt("Counter", ++n);
        prefs.SetString("Text", TextFor(n));
      }
    }
    ::close(ready[1]);
    char got = 0;
    ASSERT_EQ(::read(ready[0], &got, 1), 1) << "round " << round << ": writer died before its first write";
    ::close(ready[0]);
    ::usleep(useconds_t(random.Range(0, round % 4 == 3 ? 20000 : 4000)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "round " << round << ": writer ended by itself, status " << status;

    errors_.clear();
    const Prefs loaded = Open();
    ASSERT_TRUE(errors_.empty()) << "round " << round << ": " << errors_[0];
    const int n = loaded.GetInt("Counter", -1);
    ASSERT_GE(n, last) << "round " << round;
    const std::string text = loaded.GetString("Text", "missing");
    ASSERT_TRUE(text == TextFor(n) || text == TextFor(n - 1))
        << "round " << round << ": counter " << n << ", text " << text.substr(0, 20) << "...";
    advancedRounds += n > last;
    last = n;
  }
  EXPECT_EQ(advancedRounds, 200);
  // Temporary files of killed writers are cleared by the next load.
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace gg
