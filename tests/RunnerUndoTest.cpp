// Undo and redo of deployment through the real binary: each placing, turning, sending back
// and Reset is one step, put back through the player's own operations (cells, directions
// and the pull order, which is the strike order).
#include <gtest/gtest.h>

#include <string>
#include <utility>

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

TEST(RunnerUndo, KeyboardStepsAreStepsToo) {
  // Placed, turned, moved and sent back with keys only (no gesture ends): each is one step.
  auto r = RunScript(
      "wait 1.5\nclick play\nwait 0.2\n"
      "key 2\nkey p\nwait 0.2\ndump\nkey right\nkey 1\nkey return\nwait 0.2\ndump\n"  // Daror, then Voruzo
      "key t\nwait 0.2\ndump\nkey left\nkey p\nkey down\nkey p\nwait 0.2\ndump\n"     // turn Voruzo, move Daror
      "key backspace\nwait 0.2\ndump\n"                                                   // Daror back to the bar
      "key z\nwait 0.2\ndump\nkey z\nwait 0.2\ndump\nkey z\nwait 0.2\ndump\nkey z\nwait 0.2\ndump\n",
      kBoard, "undo-keys");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  auto b = r.Of("board");
  ASSERT_EQ(b.size(), 9u);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Deployment(b[5 + i]), Deployment(b[3 - i])) << "undo " << i + 1;
}

// The board row by row as preview counts ("010001/..."), the heroes in pull order and the
// bar's cards with their counts.
std::string Exactly(const nlohmann::json& board) {
  std::string counts;
  int row = 0;
  for (auto& t : board["tiles"]) {
    if (t["cell"][1].get<int>() != row) counts += "/";
    row = t["cell"][1].get<int>();
    counts += t["count"].dump();
  }
  std::string heroes;
  for (auto& u : board["units"])
    if (u["faction"] == "Hero") heroes += u["name"].get<std::string>() + "@" + u["cell"].dump() + " ";
  std::string bar;
  for (auto& b : board["bar"]) bar += " " + b["name"].get<std::string>() + "x" + b["count"].dump();
  return heroes + "| " + counts + " | bar" + bar;
}

TEST(RunnerUndo, TwoHeroesOneTurnedThreeUndosOneRedo) {
  // Voruzo's hammer in the corner lights the cells right of him; Daror, turned to face up
  // from the bottom-right corner, lights the column above him, and facing right nothing.
  // The keys and the buttons beside Reset do the same.
  for (auto [undo, redo] : {std::pair{"key z", "key y"}, std::pair{"key ctrl+z", "key ctrl+shift+z"},
                            std::pair{"click undo", "click redo"}}) {
  SCOPED_TRACE(undo);
  const std::string u = std::string(undo) + "\nwait 0.2\ndump\n";
  auto r = RunScript("wait 1.5\nclick play\npull 1\ndrop 0 0\npull 2\ndrop 5 2\ntap 5 2\nwait 0.2\ndump\n" + u + u + u +
                         redo + "\nwait 0.2\ndump\n",
                     kBoard, "undo-exact");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto b = r.Of("board");
  ASSERT_EQ(b.size(), 5u);
  const char* const expected[] = {
      "Voruzo@[0,0] Daror@[5,2] | 010001/010001/000000 | bar",              // placed, Daror turned
      "Voruzo@[0,0] Daror@[5,2] | 010000/010000/000000 | bar",              // undo the turn
      "Voruzo@[0,0] | 010000/010000/000000 | bar Darorx1",                  // undo Daror
      "| 000000/000000/000000 | bar Voruzox1 Darorx1",                       // undo Voruzo
      "Voruzo@[0,0] | 010000/010000/000000 | bar Darorx1",                  // redo Voruzo
  };
  for (size_t i = 0; i < b.size(); ++i) EXPECT_EQ(Exactly(b[i]), expected[i]) << "dump " << i;
  }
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

TEST(RunnerUndo, KeyRIsOneStepAndTryAgainGivesBackEveryStep) {
  // Dumps: 0 deployed (Daror first, turned twice, then Voruzo), 1 after R, 2 after Z; then a
  // lost battle, Try again (3), and one Z (4): only Voruzo, the last step, leaves.
  auto r = RunScript(
      "wait 1.5\nclick play\npull 2\ndrop 5 2\ntap 5 2\ntap 5 2\npull 1\ndrop 0 0\nwait 0.2\ndump\n"
      "key r\nwait 0.5\ndump\nkey z\nwait 0.2\ndump\n"
      "fight\nwait 10\nclick retry\nwait 0.5\ndump\nkey z\nwait 0.2\ndump\nkey z\nwait 0.2\ndump\n",
      kBoard, "undo-restart");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  auto b = r.Of("board");
  ASSERT_EQ(b.size(), 6u);
  ASSERT_EQ(r.Of("panel").size(), 1u) << "the battle ended";
  EXPECT_EQ(Exactly(b[1]).find("@"), std::string::npos) << "R cleared the board: " << Exactly(b[1]);
  EXPECT_EQ(Exactly(b[2]), Exactly(b[0])) << "Z after R";
  EXPECT_EQ(Exactly(b[3]), Exactly(b[0])) << "Try again";
  const std::string one = Exactly(b[4]);
  EXPECT_NE(one.find("Daror@[5,2] |"), std::string::npos) << "one Z takes only the last step: " << one;
  EXPECT_NE(Exactly(b[5]), one) << "the next Z takes Daror's second turn";
  EXPECT_NE(Exactly(b[5]).find("Daror@[5,2] |"), std::string::npos) << Exactly(b[5]);
  EXPECT_EQ(r.Of("undo").size(), 3u);
}

TEST(RunnerUndo, AHeroPutBackUnderTheRestingPointerLightsItsCells) {
  // Keys pressed while the pointer still rests where the hero was dropped: the hero that R
  // then Z, or Z then Y, puts back on that cell lights its cells again, as before.
  for (const char* keys : {"key r\nwait 0.5\nkey z\n", "key z\nwait 0.2\nkey y\n"}) {
    SCOPED_TRACE(keys);
    auto r = RunScript(std::string("wait 1.5\nclick play\npull 1\ndrop 0 1\nwait 0.2\ndump\n") + keys + "wait 0.2\ndump\n",
                       kBoard, "undo-rest-lit");
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto b = r.Of("board");
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NE(Exactly(b[0]).find("Voruzo@[0,1]"), std::string::npos) << Exactly(b[0]);
    EXPECT_EQ(Exactly(b[1]), Exactly(b[0]));
    for (size_t i = 0; i < b[0]["tiles"].size(); ++i)
      EXPECT_EQ(b[1]["tiles"][i]["overlay"], b[0]["tiles"][i]["overlay"]) << b[0]["tiles"][i]["cell"].dump();
  }
}

TEST(RunnerUndo, TheIconButtonsSayWhatTheyDoWhenHeldAndStillActOnRelease) {
  const std::string place = "wait 1.5\nclick play\npull 1\ndrop 0 0\nwait 0.2\n";
  auto found = RunScript(place + "layout\n", kBoard, "tip-where");
  ASSERT_EQ(found.exitCode, 0) << found.stderrText;
  const auto layouts = found.Of("layout");
  ASSERT_EQ(layouts.size(), 1u);
  std::string at;
  for (auto& c : layouts[0]["controls"])
    if (c["name"] == "undo") {
      const auto& box = c["rect"];
      at = std::to_string(int(box[0].get<float>() + box[2].get<float>() / 2)) + " " +
           std::to_string(int(box[1].get<float>() + box[3].get<float>() / 2));
    }
  ASSERT_FALSE(at.empty()) << "no live undo button after a placing";
  // A quick press shows no tip; a held one shows "Undo", and its release still undoes.
  auto r = RunScript(place + "press " + at + "\nrelease\nwait 0.2\nkey y\nwait 0.2\n" + "press " + at +
                         "\nwait 0.7\nrelease\nwait 0.2\ndump\n",
                     kBoard, "tip");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto tips = r.Of("tip");
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0]["name"], "undo");
  EXPECT_EQ(tips[0]["text"], "Undo");
  EXPECT_EQ(r.Of("undo").size(), 2u);
  const auto boards = r.Of("board");
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(Deployment(boards[0]).rfind("| counts", 0), 0u) << "the held press undid the placing";
}

}  // namespace
}  // namespace gg
