// "Why?" after a loss through the real binary: the view names the cause from the rules
// model's strikes, steps through the strikes, and keeps Try again, Replay and the way back
// to the end panel at hand.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

const char* const kBoard = test::kTwoHeroRow;  // row 1: Voruzo's spawn, Daror's, a goblin, a farmer

TEST(RunnerWhy, TheCauseIsNamedAndTheStrikesStepped) {
  struct Case {
    const char* what;
    const char* deploy;
    const char* cause;
    const char* steps;  // the strikes stepped to: on, on, on, back, back
    const char* marks;  // the struck cell's mark at each strike: a triangle only for harm
  } cases[] = {
      // Daror's arrows pass the goblin and reach the farmer: two strikes, no third, back to the cause.
      {"a villager struck", "pull 2\ndrop 2 1\n", "Daror struck the farmer.", "0 1 0 -1 ",
       "none warn none "},
      // Voruzo in the corner strikes nothing.
      {"an enemy left", "pull 1\ndrop 0 0\n", "The goblin scout at row 2 kept 1 heart.", "", ""},
      // Voruzo, turned up, swings through Daror's cell after Daror has acted: no cause.
      {"a hero struck after its turn", "pull 2\ndrop 2 1\npull 1\ndrop 3 2\ntap 3 2\n", "Daror struck the farmer.",
       "0 1 2 1 0 ", "none warn safe warn none "},
      // The same swing before Daror's turn stuns him.
      {"a hero struck before its turn", "pull 1\ndrop 3 2\ntap 3 2\npull 2\ndrop 2 1\n",
       "Voruzo struck the farmer. Daror was stunned by Voruzo.", "0 1 2 1 0 ", "none warn warn warn none "},
  };
  for (const Case& c : cases) {
    auto r = RunScript(std::string("wait 1.5\nclick play\n") + c.deploy +
                           "wait 0.3\nfight\nfight\nwait 10\nclick why\nwait 0.2\nclick why-next\nkey right\nkey right\n"
                           "click why-prev\nkey left\nkey escape\nwait 0.2\nclick why\n",
                       kBoard, "why");
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.stderrText;
    EXPECT_TRUE(r.UnexpectedErrors().empty()) << c.what << ": " << r.UnexpectedErrors().front();
    auto why = r.Of("why");
    ASSERT_EQ(why.size(), 2u) << c.what << ": opened, back to the end panel, opened again";
    EXPECT_EQ(why[0]["cause"], c.cause) << c.what;
    std::string steps, marks;
    for (auto& s : r.Of("why_step")) {
      steps += std::to_string(s["index"].get<int>()) + " ";
      if (s.contains("mark")) marks += s["mark"].get<std::string>() + " ";
    }
    EXPECT_EQ(steps, c.steps) << c.what;
    EXPECT_EQ(marks, c.marks) << c.what;
    if (std::string(c.what) == "a villager struck") {
      EXPECT_EQ(r.Of("why_step")[1]["text"], "Strike 2 of 2:\nDaror struck the farmer at row 2");
    }
  }
}

TEST(RunnerWhy, TryAgainAndReplayFromTheView) {
  auto r = RunScript(
      "wait 1.5\nclick play\npull 2\ndrop 2 1\nwait 0.3\ndump\nfight\nfight\nwait 10\nclick why\nwait 0.2\nclick retry\n"
      "wait 0.5\ndump\nfight\nfight\nwait 10\nclick why\nwait 0.2\nclick replay\nwait 0.5\ndump\n",
      kBoard, "why-retry");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto b = r.Of("board");
  ASSERT_EQ(b.size(), 3u);
  auto heroes = [](const nlohmann::json& board) {
    std::string out;
    for (auto& u : board["units"])
      if (u["faction"] == "Hero") out += u["name"].get<std::string>() + "@" + u["cell"].dump() + " ";
    return out;
  };
  EXPECT_EQ(heroes(b[0]), "Daror@[2,1] ");
  EXPECT_EQ(heroes(b[1]), heroes(b[0])) << "Try again from the view";
  EXPECT_EQ(heroes(b[2]), "") << "Replay from the view";
  EXPECT_EQ(r.Of("why").size(), 2u);
}

TEST(RunnerWhy, NoWhyAfterAWin) {
  // Voruzo on Daror's spawn strikes the goblin beside him, not the farmer two cells on.
  auto r = RunScript("wait 1.5\nclick play\npull 1\ndrop 2 1\nwait 0.3\nfight\nfight\nwait 10\nclick why\n", kBoard,
                     "why-win");
  ASSERT_EQ(r.Of("panel").size(), 1u);
  ASSERT_TRUE(r.Of("panel")[0]["won"].get<bool>()) << r.Of("panel")[0].dump();
  EXPECT_EQ(r.exitCode, 2) << "no live Why? button";
  EXPECT_TRUE(r.Of("why").empty());
}

TEST(RunnerWhy, EnemiesAreNamedAsTheKindTheLevelDrewForThem) {
  // Code -3 names two kinds of enemy (the goblin scout and the slime); the level draws one
  // for each cell. Voruzo, far below, strikes none of them: every enemy is left standing, and
  // the cause names each as the kind that stood there.
  auto r = RunScript("wait 1.5\nclick play\npull 1\ndrop 4 6\nwait 0.3\nfight\nwait 10\ndump\nclick why\nwait 0.2\n",
                     "--level-text '[[-3,0,-3,0,-3],[0,0,0,0,0],[-3,0,-3,0,-3],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,0],[0,0,0,0,1]]'",
                     "why-kinds");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto boards = r.Of("board");
  const auto whys = r.Of("why");
  ASSERT_EQ(boards.size(), 1u);
  ASSERT_EQ(whys.size(), 1u);
  std::string cause = whys[0]["cause"];
  for (char& ch : cause) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  std::set<std::string> names;
  for (const auto& u : boards[0]["units"]) {
    if (u["faction"] != "Enemy") continue;
    std::string name = u["name"];
    for (char& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    names.insert(name);
    // The column is told only when another of the same name stands in the row.
    const std::string row = "the " + name + " at row " + std::to_string(u["cell"][1].get<int>() + 1);
    const std::string col = ", column " + std::to_string(u["cell"][0].get<int>() + 1);
    const bool told = cause.find(row + " kept") != std::string::npos || cause.find(row + col + " kept") != std::string::npos;
    EXPECT_TRUE(told) << row << col << " | " << cause;
  }
  EXPECT_EQ(names.size(), 2u) << "the draw gave one kind only, so this board shows nothing";
}

}  // namespace
}  // namespace gg
