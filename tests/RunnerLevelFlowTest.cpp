// The road into a level through the real binary: the menu's buttons and the level-select
// panel by runner commands, the board that comes up (level and board events), the stored
// "dataMap" override given on the command line, broken input, and the runner's refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

std::string States(const test::RunResult& r) {
  std::string out;
  for (auto& e : r.Of("state")) out += e["value"].get<std::string>() + " ";
  return out;
}

TEST(RunnerLevelFlow, MenuPanelAndBoardThroughTheirButtons) {
  auto r = RunScript(
      "wait 1.5\n"
      "level 0\n"
      "wait 0.2\n"
      "dump\n"
      "click menu\n"
      "click play\n"
      "tap 0 0\n"
      "hold 3 3 0.6\n"
      "dump\n",
      "", "flow");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto levels = r.Of("level");
  ASSERT_EQ(levels.size(), 2u) << r.traceText;
  for (auto& l : levels) {
    EXPECT_EQ(l["index"], 0);
    EXPECT_EQ(l["width"], 4);
    EXPECT_EQ(l["height"], 4);
  }
  EXPECT_EQ(States(r), "SpawnHeroes HeroesTurn GameOver SpawnHeroes HeroesTurn ");

  auto boards = r.Of("board");
  ASSERT_EQ(boards.size(), 2u);
  const auto& b = boards[0];
  // content/levels/1.json: 16 cells, one hole, two obstacles.
  EXPECT_EQ(b["tiles"].size(), 15u);
  EXPECT_EQ(b["spawns"], nlohmann::json::parse("[[1,1,1]]"));
  EXPECT_NEAR(b["camera"][0].get<double>(), 1.5, 1e-6);
  EXPECT_NEAR(b["camera"][1].get<double>(), -2.7936, 1e-4);
  EXPECT_NEAR(b["camera"][2].get<double>(), 4.62, 1e-4);
  bool sawObstacle = false, sawEnemy = false;
  for (auto& t : b["tiles"]) {
    if (t["cell"] == nlohmann::json::parse("[2,3]")) {
      sawObstacle = true;
      EXPECT_EQ(t["kind"], "obstacle");
      EXPECT_EQ(t["walkable"], false);
    }
    if (t["cell"] == nlohmann::json::parse("[2,0]")) {
      sawEnemy = true;
      EXPECT_EQ(t["kind"], "grass");
      EXPECT_TRUE(t["unit"].is_string());
    }
    EXPECT_EQ(t["overlay"], false);
    EXPECT_EQ(t["hint"], false);
  }
  EXPECT_TRUE(sawObstacle && sawEnemy) << b.dump();
  EXPECT_GT(boards[1]["t"].get<double>() - levels[1]["t"].get<double>(), 0.6) << "hold lasted its seconds";
}

TEST(RunnerLevelFlow, StoredOverrideReplacesTheSelectedLevelAndABrokenOneIsIgnored) {
  auto good = RunScript("wait 1.5\nclick play\ndump\n", "--level-text '[[2]]'", "override");
  ASSERT_EQ(good.exitCode, 0) << good.stderrText;
  auto prefs = good.Of("prefs");
  ASSERT_FALSE(prefs.empty());
  EXPECT_EQ(prefs[0]["key"], "dataMap");
  auto board = good.Of("board");
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0]["tiles"].size(), 1u);
  EXPECT_EQ(board[0]["spawns"], nlohmann::json::parse("[[2,0,0]]"));

  // Level index 2 the newest: no tutorial step holds the notice panel there (a notice asked
  // for while a step is on screen is dropped).
  auto prefsFile = test::TempDir("broken-override-prefs") / "prefs.json";
  std::ofstream(prefsFile) << R"({"Level": 2})";
  auto broken = RunScript("wait 1.5\nclick play\nwait 0.1\n",
                          "--level-text '[[0,\"x\"]]' --prefs " + prefsFile.string(), "broken-override");
  ASSERT_EQ(broken.exitCode, 0) << broken.stderrText;
  bool named = false;
  for (auto& e : broken.Of("log"))
    named |= e["text"] == "level \"dataMap\": row 0, column 1: string, not an integer cell code";
  EXPECT_TRUE(named) << broken.traceText;
  EXPECT_EQ(broken.Of("notice").size(), 1u);
  auto levels = broken.Of("level");
  ASSERT_EQ(levels.size(), 1u) << "the selected level is played instead";
  EXPECT_EQ(levels[0]["width"], 5);
}

TEST(RunnerLevelFlow, LevelLinkIsPlayedBeforeTheStoredOneAndNeverStored) {
  // A link wins over "dataMap" and leaves the stored preferences alone.
  // The menu says a linked level waits: its Play button reads so.
  auto playText = [](const test::RunResult& r) {
    const auto layouts = r.Of("layout");
    if (layouts.empty()) return std::string("no layout");
    for (auto& c : layouts[0]["controls"])
      if (c["name"] == "play") return c["text"].dump();
    return std::string("no play button");
  };
  auto linked = RunScript("wait 1.5\nlayout\nclick play\ndump\n", "--level-text '[[2]]' --level-link '[[0,1],[0,-3]]'",
                          "link");
  ASSERT_EQ(linked.exitCode, 0) << linked.stderrText;
  EXPECT_EQ(playText(linked), "\"Play linked level\"");
  ASSERT_EQ(linked.Of("notice").size(), 1u);
  EXPECT_EQ(linked.Of("notice")[0]["text"], "A level from a link is ready");
  for (auto& e : linked.Of("prefs")) EXPECT_NE(e["value"], "[[0,1],[0,-3]]") << "the link is not stored";
  auto levels = linked.Of("level");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["width"], 2);
  EXPECT_EQ(levels[0]["height"], 2);

  // A broken link, an empty one included, is named and skipped: the stored level is played.
  // A broken link is told on the menu, before Play.
  for (const char* link : {"'[[0,\"x\"]]'", "''"}) {
    SCOPED_TRACE(link);
    auto broken = RunScript("wait 1.5\nlayout\nclick play\ndump\n", "--level-text '[[2]]' --level-link " + std::string(link),
                            "broken-link");
    ASSERT_EQ(broken.exitCode, 0) << broken.stderrText;
    EXPECT_EQ(playText(broken), "\"Play\"");
    ASSERT_FALSE(broken.Of("notice").empty());
    EXPECT_EQ(broken.Of("notice")[0]["text"], "The level in the link is broken.");
    EXPECT_LT(broken.Of("notice")[0]["frame"], broken.Of("layout")[0]["frame"]) << "on the menu, before Play";
    bool named = false;
    for (auto& e : broken.Of("log")) named |= e["text"] == "The level from the link is ignored";
    EXPECT_TRUE(named) << broken.traceText;
    auto board = broken.Of("board");
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0]["tiles"].size(), 1u) << "the stored one-cell level";
  }
}

// The campaign's 48 levels in their chapters: the level command scrolls to any button, from
// the first chapter's first to the last chapter's last and back into a chapter's start.
TEST(RunnerLevelFlow, EveryChapterIsReachedFromTheLevelSelect) {
  auto prefsFile = test::TempDir("chapters-prefs") / "prefs.json";
  std::ofstream(prefsFile) << R"({"Level": 47})";
  auto r = RunScript(
      "wait 1.5\nlevel 0\nwait 0.5\nclick menu\nwait 0.5\n"
      "level 47\nwait 0.5\nclick menu\nwait 0.5\n"
      "level 24\nwait 0.5\nclick menu\nwait 0.5\n"
      "level 11\nwait 0.5\n",
      "--prefs " + prefsFile.string(), "chapters");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  std::string indices;
  for (auto& l : r.Of("level")) indices += std::to_string(l["index"].get<int>()) + " ";
  EXPECT_EQ(indices, "0 47 24 11 ");
}

// The panel opens on the newest level, its button in sight and uncovered, under its chapter's
// header where both fit (the view holds a header and three rows): the first row of chapter 2,
// chapter 3's last row, and chapter 4's rows at the list's bottom, where the view's top edge
// would otherwise run through chapter 4's header.
TEST(RunnerLevelFlow, TheLevelSelectOpensWithTheNewestLevelInSight) {
  struct Case {
    int stored;
    const char* first;   // the first level button in sight
    const char* newest;
  } cases[] = {{0, "level 1", "level 1"},     {12, "level 13", "level 13"}, {32, "level 25", "level 33"},
               {40, "level 37", "level 41"}, {44, "level 37", "level 45"}, {47, "level 37", "level 48"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newest);
    auto prefsFile = test::TempDir("newest-prefs") / "prefs.json";
    std::ofstream(prefsFile) << "{\"Level\": " << c.stored << "}";
    auto r = RunScript("wait 1.5\nclick levels\nwait 1\nlayout\n", "--prefs " + prefsFile.string(), "newest");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto layout = r.Of("layout");
    ASSERT_EQ(layout.size(), 1u);
    std::vector<std::string> shown;
    for (auto& control : layout[0]["controls"]) {
      const std::string name = control["name"];
      if (name.rfind("level ", 0) == 0 && control["covered"].is_null()) shown.push_back(name);
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), c.first);
    EXPECT_NE(std::find(shown.begin(), shown.end(), c.newest), shown.end());
    for (auto& name : layout[0]["cut"])
      EXPECT_NE(name.get<std::string>().rfind("chapter ", 0), 0u) << "a header cut by the view's edge: " << name;
  }
}

TEST(RunnerLevelFlow, BadCommandsStopTheRunNamingTheLine) {
  struct Case { const char* script; const char* expect; } cases[] = {
      {"wait 1.5\nclick nothing\n", ":2: click: no live button named 'nothing'"},
      {"wait 1.5\nlevel 99\n", ":2: level: level index 99 is outside the catalogue"},
      {"wait 1.5\nclick play\ntap 9 0\n", ":3: tap: cell 9 0 is off the 4x4 board"},
      {"wait 1.5\ntap 0 0\n", ":2: tap: cell 0 0 is off the 0x0 board"},
      {"wait 1.5\nclick play\nhold 1 1\n", ":3: hold: expects a column, a row and seconds"},
      {"wait 1.5\nclick play\nclick play\n", ":3: click: no live button named 'play'"},
  };
  for (const Case& c : cases) {
    auto r = RunScript(c.script, "", "bad-level");
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.stderrText.find(c.expect), std::string::npos) << r.stderrText;
  }
}

// The board commands reach the game through the game-play scene's play context; in a scene
// without one (the editor) they stop naming what is missing, and the log names the context.
// The layout report only asks whether there is a board, so it runs there without an error.
TEST(RunnerLevelFlow, BoardCommandsOutsideTheGamePlaySceneNameTheMissingContext) {
  struct Case { const char* script; const char* expect; } cases[] = {
      {"wait 0.5\ndump\n", ":2: dump: there is no board in this scene"},
      {"wait 0.5\nlevel 0\n", ":2: level: there is no level catalogue in this scene"},
      {"wait 0.5\ntap 0 0\n", ":2: tap: there is no board in this scene"},
  };
  for (const Case& c : cases) {
    auto r = RunScript(c.script, "--scene editor", "no-play");
    EXPECT_EQ(r.exitCode, 2) << c.script;
    EXPECT_NE(r.stderrText.find(c.expect), std::string::npos) << r.stderrText;
    EXPECT_EQ(r.UnexpectedErrors(), std::vector<std::string>{"PlayContext == null"}) << c.script;
  }
  auto layout = RunScript("wait 0.5\nlayout\n", "--scene editor", "no-play-layout");
  ASSERT_EQ(layout.exitCode, 0) << layout.stderrText;
  EXPECT_TRUE(layout.UnexpectedErrors().empty()) << layout.traceText;
  auto report = layout.Of("layout");
  ASSERT_EQ(report.size(), 1u);
  EXPECT_TRUE(report[0]["board"].is_null());
}

}  // namespace
}  // namespace gg
