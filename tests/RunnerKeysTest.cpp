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
      {"Return fights (asked once: Daror waits in the bar)", "pull 1\ndrop 0 0\nkey return\nkey return\nwait 10\n", "panel", 1},
      {"F fights", "pull 1\ndrop 0 0\nkey f\nkey f\nwait 10\n", "panel", 1},
      {"F under the end panel fights no more", "pull 1\ndrop 0 0\nfight\nfight\nwait 10\nkey f\nwait 10\n", "panel", 1},
      {"H asks a hint", "key h\nwait 0.5\n", "hint", 1},
      {"Escape on the end panel goes to the menu", "pull 1\ndrop 0 0\nfight\nfight\nwait 10\nkey escape\nwait 0.5\nclick play\n",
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

// The heroes on the board in pull order as "name@[C,R]/direction", then the bar's cards as
// "name xN", from a dump and the turns traced before it.
std::string Heroes(const nlohmann::json& board) {
  std::string out;
  for (auto& u : board["units"])
    if (u["faction"] == "Hero") out += u["name"].get<std::string>() + "@" + u["cell"].dump() + " ";
  out += "|";
  for (auto& b : board["bar"]) out += " " + b["name"].get<std::string>() + " x" + b["count"].dump();
  return out;
}

TEST(RunnerKeys, AWholeDeploymentWithoutAPointer) {
  // The bar holds Voruzo (card 1) and Daror (card 2); the cursor starts on the first spawn
  // cell in reading order, [1,1].
  auto r = RunScript(
      "wait 1.5\nclick play\nwait 0.2\n"
      "key 2\nkey p\nkey right\nkey 1\nkey return\nkey t\nwait 0.2\ndump\n"  // place both, turn Voruzo
      "key left\nkey p\nkey down\nkey p\nwait 0.2\ndump\n"                   // lift Daror, move him down
      "key backspace\nwait 0.2\ndump\n"                                          // send him back
      "key 1\nkey 1\nkey return\nkey return\nwait 10\n",  // a card picked twice is put down: Return asks, then fights
      kBoard, "keys-deploy");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  auto b = r.Of("board");
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(Heroes(b[0]), "Daror@[1,1] Voruzo@[2,1] |");
  EXPECT_EQ(Heroes(b[1]), "Daror@[1,2] Voruzo@[2,1] |") << "moved, still first in the strike order";
  EXPECT_EQ(Heroes(b[2]), "Voruzo@[2,1] | Daror x1");
  ASSERT_EQ(r.Of("turn").size(), 1u);
  EXPECT_EQ(r.Of("turn")[0]["direction"], 1);
  EXPECT_EQ(r.Of("panel").size(), 1u) << "Return with nothing picked fights";
}

TEST(RunnerKeys, CtrlChordsUndoAndRedoAndNothingElse) {
  auto r = RunScript(
      "wait 1.5\nclick play\npull 1\ndrop 0 0\npull 2\ndrop 5 2\nwait 0.2\ndump\n"
      "key ctrl+z\nwait 0.2\ndump\nkey ctrl+y\nwait 0.2\ndump\nkey ctrl+z\nkey ctrl+shift+z\nwait 0.2\ndump\n"
      "key shift+z\nwait 0.2\ndump\nkey ctrl+s\nkey ctrl+f\nwait 1\n",
      kBoard, "keys-ctrl");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto b = r.Of("board");
  ASSERT_EQ(b.size(), 5u);
  EXPECT_EQ(Heroes(b[0]), "Voruzo@[0,0] Daror@[5,2] |");
  EXPECT_EQ(Heroes(b[1]), "Voruzo@[0,0] | Daror x1") << "Ctrl+Z";
  EXPECT_EQ(Heroes(b[2]), Heroes(b[0])) << "Ctrl+Y";
  EXPECT_EQ(Heroes(b[3]), Heroes(b[0])) << "Ctrl+Shift+Z";
  EXPECT_EQ(Heroes(b[4]), Heroes(b[0])) << "Shift+Z redoes, with nothing left to redo";
  EXPECT_EQ(r.Of("undo").size(), 2u);
  EXPECT_EQ(r.Of("redo").size(), 2u);
  for (auto& p : r.Of("prefs")) EXPECT_NE(p["key"], "Sound") << "Ctrl+S is no sound key";
  EXPECT_TRUE(r.Of("panel").empty()) << "Ctrl+F is no Fight";
}

TEST(RunnerKeys, AnUnknownModifierIsAScriptError) {
  auto r = RunScript("key alt+z\n", "", "keys-bad");
  EXPECT_EQ(r.exitCode, 2);
  ASSERT_EQ(r.Of("script_error").size(), 1u);
  EXPECT_NE(r.Of("script_error")[0]["text"].get<std::string>().find("unknown modifier 'alt'"), std::string::npos);
}

}  // namespace
}  // namespace gg
