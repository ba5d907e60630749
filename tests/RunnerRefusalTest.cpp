// Refused actions on the real binary: a hero dropped (by pointer or key P) where it cannot
// stand, P with no hero picked, T or Backspace with no hero on the cursor, Z or Y with
// nothing to undo or redo, and Fight with nobody on the board are refused aloud (the
// refusal clip, the `refused` event with its reason, nothing changed); Fight with heroes still
// in the bar says how many wait, and a second Fight goes ahead.
#include <gtest/gtest.h>

#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

// Row 1: spawns 1 and 2, an enemy at [3,1], a villager at [4,1]; a rock at [5,0].
const char* const kBoard = "--level-text '[[0,0,0,0,0,-2],[0,1,2,-3,1001,0],[0,0,0,0,0,0]]'";

// The refusals as "action: reason" lines.
std::string Refusals(const test::RunResult& r) {
  std::string out;
  for (auto& e : r.Of("refused")) out += e["action"].get<std::string>() + ": " + e["reason"].get<std::string>() + "\n";
  return out;
}

size_t RefusalSounds(const test::RunResult& r) {
  size_t n = 0;
  for (auto& e : r.Of("sound")) n += e["name"] == "sfx_ui_refuse";
  return n;
}

std::string Heroes(const nlohmann::json& board) {
  std::string out;
  for (auto& u : board["units"])
    if (u["faction"] == "Hero") out += u["name"].get<std::string>() + "@" + u["cell"].dump() + " ";
  return out;
}

TEST(RunnerRefusal, ADropOrAPlacingWhereNoHeroCanStandIsRefusedAloud) {
  struct Case {
    const char* what;
    const char* script;
    const char* refusal;
    const char* heroes;  // on the board afterwards
  } cases[] = {
      {"a new hero dropped on the enemy", "pull 1\ndrop 3 1\n", "drop: That cell is taken.\n", ""},
      {"a new hero dropped on the rock", "pull 1\ndrop 5 0\n", "drop: Nothing can stand there.\n", ""},
      {"key P with a card on the enemy", "key 1\nkey right\nkey right\nkey p\n", "place: That cell is taken.\n", ""},
      {"key P with nothing picked on grass", "key up\nkey p\n", "place: Pick a hero first: press its card's number.\n",
       ""},
      {"key T with no hero on the cursor", "key up\nkey t\n", "turn: No hero stands here.\n", ""},
      {"Backspace with no hero on the cursor", "key up\nkey backspace\n", "send back: No hero stands here.\n", ""},
      {"key P with a lifted hero on the villager",
       "key 1\nkey p\nkey p\nkey right\nkey right\nkey right\nkey p\n", "place: That cell is taken.\n", "Voruzo@[1,1] "},
  };
  for (const Case& c : cases) {
    auto r = RunScript(std::string("wait 1.5\nclick play\nwait 0.2\n") + c.script + "wait 0.3\ndump\n", kBoard, "refuse");
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.stderrText;
    EXPECT_TRUE(r.UnexpectedErrors().empty()) << c.what << ": " << r.UnexpectedErrors().front();
    EXPECT_EQ(Refusals(r), c.refusal) << c.what;
    EXPECT_EQ(RefusalSounds(r), 1u) << c.what << ": the refusal is heard";
    ASSERT_EQ(r.Of("board").size(), 1u);
    EXPECT_EQ(Heroes(r.Of("board")[0]), c.heroes) << c.what;
  }
}

TEST(RunnerRefusal, AHeroMovedOntoAnotherGoesBackToItsCell) {
  const std::string deploy = "wait 1.5\nclick play\npull 1\ndrop 0 0\npull 2\ndrop 1 0\nwait 0.2\n";
  // The camera of this board (the same every run) gives the cells' screen points.
  auto first = RunScript(deploy + "dump\n", kBoard, "refuse-move");
  ASSERT_EQ(first.Of("board").size(), 1u) << first.stderrText;
  const auto camera = first.Of("board")[0]["camera"];
  const float w = 1080, h = 1920, cx = camera[0], cy = camera[1], size = camera[2];
  auto at = [&](int c, int row) {
    const float x = (float(c) - cx) / size * h / 2 + w / 2, y = (float(-row) - cy) / size * h / 2 + h / 2;
    return std::to_string(int(x)) + " " + std::to_string(int(y));
  };
  // Voruzo is picked up with a hold, dragged onto Daror and let go there.
  auto r = RunScript(deploy + "press " + at(0, 0) + "\nwait 0.6\nmove " + at(1, 0) + "\nwait 0.1\nrelease\nwait 0.3\ndump\n",
                     kBoard, "refuse-move");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(Refusals(r), "drop: That cell is taken.\n");
  EXPECT_EQ(RefusalSounds(r), 1u);
  ASSERT_EQ(r.Of("board").size(), 1u);
  EXPECT_EQ(Heroes(r.Of("board")[0]), "Voruzo@[0,0] Daror@[1,0] ");
}

TEST(RunnerRefusal, FightNeedsAHeroAndAsksOnceAboutTheHeroesLeftInTheBar) {
  auto r = RunScript("wait 1.5\nclick play\nwait 0.2\nfight\nwait 0.5\npull 1\ndrop 0 0\nwait 0.2\nfight\nwait 0.5\n"
                     "dump\nfight\nwait 10\n",
                     kBoard, "refuse-fight");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  EXPECT_EQ(Refusals(r), "fight: Place a hero on the board first.\n"
                         "fight: 1 hero waits in the bar. Press Fight again to fight without it.\n");
  EXPECT_EQ(RefusalSounds(r), 2u);
  ASSERT_EQ(r.Of("board").size(), 1u);
  for (auto& s : r.Of("state")) {
    if (s["value"] == "BattleTurn") {
      EXPECT_GT(s["frame"], r.Of("board")[0]["frame"]) << "no battle before the second Fight";
    }
  }
  EXPECT_EQ(r.Of("panel").size(), 1u) << "the second Fight fought";
}

TEST(RunnerRefusal, TheReasonGoesOnceWhatThePlayerDoesNextGoesThrough) {
  // Each case: a refusal, still told a moment later; then what goes through, after which
  // the reason no longer stands over the board: a hero placed, the battle begun, R.
  struct Case { const char* name; const char* refuse; const char* next; } cases[] = {
      {"placed", "pull 1\ndrop 3 1\n", "pull 1\ndrop 0 1\n"},
      {"battle", "pull 1\ndrop 0 1\nwait 0.2\nfight\n", "fight\n"},
      {"restart", "pull 1\ndrop 3 1\n", "key r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = RunScript(std::string("wait 1.5\nclick play\n") + c.refuse + "wait 0.2\nlayout\n" + c.next + "wait 0.1\nlayout\n",
                       kBoard, std::string("refuse-then-") + c.name);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    ASSERT_EQ(r.Of("refused").size(), 1u) << r.traceText;
    auto layouts = r.Of("layout");
    ASSERT_EQ(layouts.size(), 2u);
    ASSERT_TRUE(layouts[0]["refusal"].is_object()) << layouts[0]["refusal"].dump();
    EXPECT_EQ(layouts[0]["refusal"]["text"], r.Of("refused")[0]["reason"]);
    EXPECT_TRUE(layouts[1]["refusal"].is_null()) << layouts[1]["refusal"].dump();
  }
}

TEST(RunnerRefusal, UndoAndRedoKeysWithNothingToDoAreRefused) {
  auto r = RunScript("wait 1.5\nclick play\nwait 0.2\nkey z\nwait 0.2\npull 1\ndrop 0 0\nwait 0.2\nkey y\nwait 0.2\n",
                     kBoard, "refuse-undo");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(Refusals(r), "undo: Nothing to undo.\nredo: Nothing to redo.\n");
  EXPECT_EQ(RefusalSounds(r), 2u);
  EXPECT_TRUE(r.Of("undo").empty());
  EXPECT_TRUE(r.Of("redo").empty());
}

TEST(RunnerRefusal, TheRefusalIsHeardInAWindowToo) {
  auto r = test::RunWindowScript("wait 1.5\nclick play\nwait 0.3\nfight\nwait 0.3\nquit\n", kBoard, "refuse-window");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(Refusals(r), "fight: Place a hero on the board first.\n");
  EXPECT_EQ(RefusalSounds(r), 1u);
}

}  // namespace
}  // namespace gg
