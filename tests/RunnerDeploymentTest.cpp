// Deployment through the real binary where the board, the tiles' pointer notices, the unit
// manager's drag step and the battle buttons meet: a hero refused on a drop takes its
// preview with it, and Fight waits for the held hero to be let go.
#include <gtest/gtest.h>

#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

const char* const kBoard = test::kTwoHeroRow;

// "C,R=count" for every tile whose count or highlight shows, in dump order.
std::string LitCells(const nlohmann::json& board) {
  std::string out;
  for (auto& t : board["tiles"])
    if (t["count"] != 0 || t["overlay"] == true)
      out += std::to_string(t["cell"][0].get<int>()) + "," + std::to_string(t["cell"][1].get<int>()) + "=" +
             std::to_string(t["count"].get<int>()) + " ";
  return out;
}

TEST(RunnerDeployment, AHeroRefusedOnADropLeavesNoCellLit) {
  // Hero 2 stands on 0 0 first where the case needs another hero; its own preview stays.
  auto reference = RunScript("wait 1.5\nclick play\npull 2\ndrop 0 0\ndump\n", kBoard, "refused-ref");
  ASSERT_EQ(reference.Of("board").size(), 1u) << reference.stderrText;
  const std::string placed = LitCells(reference.Of("board")[0]);
  ASSERT_FALSE(placed.empty());
  struct Case {
    const char* what;
    const char* setup;
    const char* drop;
    std::string litAfter;
  } cases[] = {
      {"an enemy", "", "drop 3 1\n", ""},
      {"a villager", "", "drop 4 1\n", ""},
      {"another hero", "pull 2\ndrop 0 0\n", "drop 0 0\n", placed},
  };
  for (const Case& c : cases) {
    auto r = RunScript(std::string("wait 1.5\nclick play\n") + c.setup + "pull 1\n" + c.drop + "wait 0.2\ndump\nreset\ndump\n",
                       kBoard, "refused");
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.stderrText;
    auto boards = r.Of("board");
    ASSERT_EQ(boards.size(), 2u) << c.what;
    EXPECT_EQ(LitCells(boards[0]), c.litAfter) << "released over " << c.what;
    bool backInBar = false;
    for (auto& b : boards[0]["bar"]) backInBar |= b["id"] == 1;
    EXPECT_TRUE(backInBar) << c.what;
    EXPECT_EQ(LitCells(boards[1]), "") << "after Reset, released over " << c.what;
  }
}

TEST(RunnerDeployment, FightIsIgnoredWhileAHeroIsHeld) {
  // Fight pressed (a second finger) while hero 1 is held: nothing starts, and the release
  // sends the hero back to the bar. Deployed properly, the battle then runs to its end.
  auto r = RunScript(
      "wait 1.5\nclick play\n"
      "pull 1\nfight\nwait 1\ndump\n"
      "pull 1\ndrop 0 1\nfight\nfight\nwait 8\n",
      kBoard, "fight-held");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto boards = r.Of("board");
  ASSERT_EQ(boards.size(), 1u);
  EXPECT_EQ(boards[0]["units"].size(), 2u) << "only the enemy and the villager: " << boards[0].dump();
  std::string states;
  for (auto& e : r.Of("state")) {
    states += e["value"].get<std::string>() + " ";
    if (e["value"] == "BattleTurn") {
      EXPECT_GT(e["frame"], boards[0]["frame"]) << "the first Fight started a battle";
    }
  }
  EXPECT_EQ(r.Of("panel").size(), 1u) << "the battle ends: " << states;
}

}  // namespace
}  // namespace gg
