// A game controller through the real binary: `pad` buttons alone play a stage to its end
// panel and on into the next, and each button does what its key does on the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

TEST(RunnerPad, StageOneIsWonByPadAloneAndNextLeadsToStageTwo) {
  // From the board: A picks the first card (Voruzo), A places him on the cursor's first
  // spawn cell, Start fights; on the end panel A is Next.
  auto r = RunScript("wait 1.5\nclick play\nwait 1\npad a\npad a\nwait 0.5\npad start\nwait 5\npad a\nwait 1\n", "",
                     "pad-stage1");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  const auto places = r.Of("place");
  ASSERT_FALSE(places.empty());
  const auto panels = r.Of("panel");
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(panels[0]["won"], true);
  EXPECT_EQ(panels[0]["stage"], "Stage 1");
  const auto levels = r.Of("level");
  ASSERT_EQ(levels.size(), 2u);
  EXPECT_EQ(levels[1]["index"], 1) << "A on the end panel opened stage 2";
}

TEST(RunnerPad, ThePressThatOpensTheNextStageIsNotAlsoAPick) {
  // After Next, one A picks a card and places nothing: the press on Next picked none.
  auto r = RunScript("wait 1.5\nclick play\nwait 1\npad a\npad a\nwait 0.5\npad start\nwait 5\npad a\nwait 1\n"
                     "pad a\nwait 0.2\n",
                     "", "pad-next");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  ASSERT_EQ(r.Of("level").size(), 2u);
  std::vector<int> heroes;
  for (auto& u : r.Of("unit"))
    if (u["faction"] == "Hero") heroes.push_back(u["uid"].get<int>());
  size_t heroPlaces = 0;
  for (auto& p : r.Of("place"))
    heroPlaces += std::count(heroes.begin(), heroes.end(), p["uid"].get<int>()) > 0;
  EXPECT_EQ(heroPlaces, 1u) << "stage 1's Voruzo only";
}

// The heroes on the board as "name@[C,R]" in pull order.
std::string Heroes(const nlohmann::json& board) {
  std::string out;
  for (auto& u : board["units"])
    if (u["faction"] == "Hero") out += u["name"].get<std::string>() + "@" + u["cell"].dump() + " ";
  return out;
}

TEST(RunnerPad, EachButtonDoesWhatItsKeyDoes) {
  // The bar holds Voruzo (card 1) and Daror (card 2); the cursor starts on [1,1].
  auto r = RunScript(
      "wait 1.5\nclick play\nwait 0.2\n"
      "pad a\npad rb\npad a\n"         // pick Voruzo, switch to Daror, place Daror on [1,1]
      "pad right\npad a\npad a\n"      // pick Voruzo, place him on [2,1]
      "pad x\nwait 0.2\ndump\n"        // turn Voruzo
      "pad lb\nwait 0.2\ndump\n"       // undo the turn
      "pad b\nwait 0.2\ndump\n"        // send Voruzo back
      "pad a\npad b\npad b\n"          // pick a card, put it down; B on a free cell is refused
      "pad y\nwait 0.5\n"              // a hint, refused with Daror on the board
      "pad back\nwait 0.5\n",          // back to the menu
      test::kTwoHeroRow, "pad-buttons");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto boards = r.Of("board");
  ASSERT_EQ(boards.size(), 3u);
  EXPECT_EQ(Heroes(boards[0]), "Daror@[1,1] Voruzo@[2,1] ");
  EXPECT_EQ(r.Of("turn").size(), 1u);
  EXPECT_EQ(r.Of("undo").size(), 1u);
  EXPECT_EQ(Heroes(boards[2]), "Daror@[1,1] ");
  const auto refused = r.Of("refused");
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_EQ(refused[0]["action"], "send back");
  const auto notices = r.Of("notice");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_NE(notices[0]["text"].get<std::string>().find("hint"), std::string::npos) << notices[0].dump();
  // Back leaves the board for the menu, as Escape does: the play ends without a panel.
  const auto states = r.Of("state");
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back()["value"], "GameOver");
  EXPECT_EQ(r.Of("panel").size(), 0u);
}

TEST(RunnerPad, AnUnknownButtonStopsTheScript) {
  auto r = RunScript("wait 0.1\npad z\n", "", "pad-unknown");
  EXPECT_EQ(r.exitCode, 2);
  const auto errors = r.Of("script_error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0]["text"].get<std::string>().find("unknown controller button 'z'"), std::string::npos)
      << errors[0].dump();
}

}  // namespace
}  // namespace gg
