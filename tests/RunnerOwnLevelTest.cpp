// The designer's own level (the stored "dataMap" override) through the real binary: the
// menu and the board say so and offer Clear, a win on it unlocks no stage, the campaign's
// lessons stay off it, and the menu's Editor button waits for the designer setting.
#include <gtest/gtest.h>

#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

std::vector<nlohmann::json> PrefsOf(const test::RunResult& r, const std::string& key) {
  std::vector<nlohmann::json> out;
  for (auto& p : r.Of("prefs"))
    if (p["key"] == key) out.push_back(p["value"]);
  return out;
}

TEST(RunnerOwnLevel, ClearOnTheBoardAndOnTheMenuRemovesTheOverride) {
  struct Case {
    const char* where;
    const char* script;
  } cases[] = {
      // Cleared on the board: back to the menu, and Play then plays stage 1.
      {"board", "wait 1.5\nclick play\ndump\nclick clear\nclick play\ndump\n"},
      // Cleared on the menu before playing.
      {"menu", "wait 1.5\nclick clear\nclick play\ndump\n"},
  };
  for (const Case& c : cases) {
    auto r = RunScript(c.script, "--level-text '[[2]]'", "own-clear");
    ASSERT_EQ(r.exitCode, 0) << c.where << ": " << r.stderrText;
    auto cleared = PrefsOf(r, "dataMap");
    ASSERT_EQ(cleared.size(), 2u) << c.where;  // set by --level-text, then deleted
    EXPECT_EQ(cleared[1], nullptr) << c.where;
    auto boards = r.Of("board");
    ASSERT_FALSE(boards.empty());
    EXPECT_EQ(boards.back()["tiles"].size(), 15u) << c.where << ": stage 1 as shipped";
  }
  // Once cleared there is no line and no Clear button.
  auto gone = RunScript("wait 1.5\nclick clear\nclick clear\n", "--level-text '[[2]]'", "own-clear-twice");
  EXPECT_EQ(gone.exitCode, 2);
  EXPECT_NE(gone.stderrText.find(":3: click: no live button named 'clear'"), std::string::npos) << gone.stderrText;
  auto none = RunScript("wait 1.5\nclick clear\n", "", "own-clear-none");
  EXPECT_EQ(none.exitCode, 2) << "no override, no line";
}

// A link's level is put away by the board's Clear: the menu drops its word on the link, and
// what would play without the link (here the stored override, left as it is) plays again.
TEST(RunnerOwnLevel, ClearOnALinkedBoardPutsTheLinkAwayAndLeavesTheStoredLevel) {
  auto r = RunScript("wait 1.5\nclick play\ndump\nclick clear\nwait 0.5\nlayout\nclick play\ndump\n",
                     "--level-text '[[2]]' --level-link '[[0,1],[0,-3]]'", "own-clear-link");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto boards = r.Of("board");
  ASSERT_EQ(boards.size(), 2u);
  EXPECT_EQ(boards[0]["tiles"].size(), 4u) << "the link's level first";
  EXPECT_EQ(boards[1]["tiles"].size(), 1u) << "then the stored one";
  EXPECT_EQ(PrefsOf(r, "dataMap").size(), 1u) << "the stored level is not cleared for the link";
  auto layouts = r.Of("layout");
  ASSERT_EQ(layouts.size(), 1u);
  for (auto& c : layouts[0]["controls"])
    if (c["name"] == "play") EXPECT_EQ(c["text"], "Play") << "the menu no longer offers the linked level";
}

TEST(RunnerOwnLevel, AWinOnTheOverrideUnlocksNothingAndShowsNoLesson) {
  // Stage 1 is selected; the override stands in its place. The hero on 1 1 reaches the
  // enemy on 3 1 from 2 1.
  auto r = RunScript("wait 1.5\nclick play\npull 1\ndrop 2 1\nfight\nwait 3\n",
                     "--level-text '[[0,0,0,0],[0,1,0,-3],[0,0,0,0]]'", "own-win");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto panels = r.Of("panel");
  ASSERT_EQ(panels.size(), 1u) << r.traceText;
  EXPECT_EQ(panels[0]["won"], true);
  EXPECT_TRUE(PrefsOf(r, "Level").empty()) << "a win on the override unlocked a stage";
  EXPECT_TRUE(r.Of("tutorial").empty()) << "stage 1's lesson showed on the override board";
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.traceText;
}

TEST(RunnerOwnLevel, TheMenuOffersTheEditorOnlyToDesigners) {
  auto player = RunScript("wait 1.5\nclick editor\n", "", "editor-player");
  EXPECT_EQ(player.exitCode, 2);
  EXPECT_NE(player.stderrText.find("no live button named 'editor'"), std::string::npos) << player.stderrText;

  struct Case {
    const char* args;
    const char* script;
    int editorLoads;
  } designers[] = {
      {"--set designer.editor=true", "wait 1.5\nclick editor\nwait 0.2\n", 1},
      // Started in the editor: its Back leads to a menu that leads back.
      {"--scene editor", "wait 0.2\nclick back\nwait 1.5\nclick editor\nwait 0.2\n", 2},
  };
  for (const Case& c : designers) {
    auto r = RunScript(c.script, c.args, "editor-designer");
    ASSERT_EQ(r.exitCode, 0) << c.args << ": " << r.stderrText;
    int editorLoads = 0;
    for (auto& e : r.Of("scene")) editorLoads += e["name"] == "LevelEditor" && e["action"] == "loaded";
    EXPECT_EQ(editorLoads, c.editorLoads) << c.args;
  }
  auto off = RunScript("wait 0.2\nclick back\nwait 1.5\nclick editor\n", "--scene editor --set designer.editor=false",
                       "editor-off");
  EXPECT_EQ(off.exitCode, 2) << "an explicit setting wins over the start scene";
}

}  // namespace
}  // namespace gg
