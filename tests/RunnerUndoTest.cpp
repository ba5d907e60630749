// Undo and redo of deployment through the real binary: each placing, turning, sending back
// and Reset is one step, put back through the player's own operations (cells, directions
// and the pull order, which is the strike order).
#include <gtest/gtest.h>

#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

const char* const kBoard = test::kTwoHeroRow;

// The heroes in pull order as "name@C,R", the preview counts (which follow the directions)
// and the bar.
std::string Deployment(const nlohmann::json& board) {
  std::string out;
  for (auto& u : board["units"])
    if (u["faction"] == "Hero") out += u["name"].get<std::string>() + "@" + u["cell"].dump() + " ";
  out += "| counts";
  for (auto& t : board["tiles"]) out += " " + t["count"].dump();
  return out + " | bar " + board["bar"].dump();
}

TEST(RunnerUndo, UndoAndRedoWalkThroughTheDeploymentSteps) {
  // Dumps: 0 empty, 1 one hero, 2 two heroes, 3 the second turned; then undo x3, redo x1.
  auto r = RunScript(
      "wait 1.5\nclick play\nwait 0.2\ndump\n"
      "pull 1\ndrop 0 0\nwait 0.2\ndump\npull 2\ndrop 5 2\nwait 0.2\ndump\ntap 5 2\nwait 0.2\ndump\n"
      "key z\nwait 0.2\ndump\nkey z\nwait 0.2\ndump\nkey z\nwait 0.2\ndump\nkey y\nwait 0.2\ndump\n"
      "key y\nwait 0.2\nkey y\nwait 0.2\ndump\nkey y\nwait 0.2\ndump\n",
      kBoard, "undo");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  auto b = r.Of("board");
  ASSERT_EQ(b.size(), 10u);
  ASSERT_NE(Deployment(b[3]), Deployment(b[2])) << "the turn changes the preview";
  EXPECT_EQ(Deployment(b[4]), Deployment(b[2])) << "undo the turn";
  EXPECT_EQ(Deployment(b[5]), Deployment(b[1])) << "undo the second hero";
  EXPECT_EQ(Deployment(b[6]), Deployment(b[0])) << "undo the first hero";
  EXPECT_EQ(Deployment(b[7]), Deployment(b[1])) << "redo the first hero";
  EXPECT_EQ(Deployment(b[8]), Deployment(b[3])) << "redo all";
  EXPECT_EQ(Deployment(b[9]), Deployment(b[3])) << "nothing more to redo";
  EXPECT_EQ(r.Of("undo").size(), 3u);
  EXPECT_EQ(r.Of("redo").size(), 3u);
}

TEST(RunnerUndo, ResetIsOneStepAndANewStepEndsRedo) {
  auto r = RunScript(
      "wait 1.5\nclick play\npull 2\ndrop 5 2\npull 1\ndrop 0 0\nwait 0.2\ndump\n"
      "reset\nwait 0.2\nkey z\nwait 0.2\ndump\n"
      "key z\nwait 0.2\npull 1\ndrop 0 1\nwait 0.2\nkey y\nwait 0.2\ndump\n",
      kBoard, "undo-reset");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto b = r.Of("board");
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(Deployment(b[1]), Deployment(b[0])) << "undo Reset: both back, Daror still first";
  const std::string after = Deployment(b[2]);
  EXPECT_EQ(after.rfind("Daror@[5,2] Voruzo@[0,1] |", 0), 0u) << "no redo past a new step: " << after;
}

}  // namespace
}  // namespace gg
