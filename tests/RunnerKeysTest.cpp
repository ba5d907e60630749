// The keyboard through the real binary: each key does what its button does, and only while
// that button is up and nothing lies over it.
#include <gtest/gtest.h>

#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

const char* const kBoard = test::kTwoHeroRow;

// Every state the game went through, space-separated.
std::string States(const test::RunResult& r) {
  std::string out;
  for (auto& e : r.Of("state")) out += e["value"].get<std::string>() + " ";
  return out;
}

TEST(RunnerKeys, KeysDoWhatTheirButtonsDo) {
  struct Case {
    const char* what;
    const char* script;
    const char* ev;  // an event the key must bring
    size_t count;
  } cases[] = {
      {"Return fights", "pull 1\ndrop 0 0\nkey return\nwait 10\n", "panel", 1},
      {"F fights", "pull 1\ndrop 0 0\nkey f\nwait 10\n", "panel", 1},
      {"F under the end panel fights no more", "pull 1\ndrop 0 0\nfight\nwait 10\nkey f\nwait 10\n", "panel", 1},
      {"H asks a hint", "key h\nwait 0.5\n", "hint", 1},
      {"Escape on the end panel goes to the menu", "pull 1\ndrop 0 0\nfight\nwait 10\nkey escape\nwait 0.5\nclick play\n",
       "level", 2},
  };
  for (const Case& c : cases) {
    auto r = RunScript(std::string("wait 1.5\nclick play\nwait 0.2\n") + c.script, kBoard, "keys");
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.stderrText;
    EXPECT_EQ(r.Of(c.ev).size(), c.count) << c.what << ": " << States(r);
  }
}

TEST(RunnerKeys, MAndSSwitchMusicAndSoundAndEscapeGoesBack) {
  auto r = RunScript("wait 1.5\nclick play\nwait 0.2\nkey m\nkey s\nwait 0.2\nkey escape\nwait 0.5\nclick play\n", kBoard,
                     "keys-ms");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::string prefs;
  for (auto& e : r.Of("prefs")) prefs += e["key"].get<std::string>() + "=" + e["value"].dump() + " ";
  EXPECT_NE(prefs.find("Music"), std::string::npos) << prefs;
  EXPECT_NE(prefs.find("Sound"), std::string::npos) << prefs;
  EXPECT_EQ(r.Of("level").size(), 2u) << "Escape went back to the menu, whose Play loads the level again";
}

}  // namespace
}  // namespace gg
