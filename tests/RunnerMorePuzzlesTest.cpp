// "More puzzles" on the real binary: from the level select at a chosen difficulty, each won
// level counted, Next playing the following one (made while the last was played), Try again
// the same one; winning the campaign's last stage leads on to them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunnerTest.h"
#include "play/GeneratedPlay.h"
#include "rules/BattleModel.h"
#include "rules/LevelGenerator.h"
#include "rules/RuleBook.h"
#include "rules/RunnerScript.h"

namespace gg {
namespace {

using nlohmann::json;
using namespace gg::rules;

std::shared_ptr<const RuleBook> MoreBook() {
  static const auto book = RuleBook::Load(std::string(GG_SOURCE_DIR) + "/content");
  return book;
}

// "More puzzles" level `number` at `difficulty`, and the lines that deploy its solution and
// fight, for a board already on screen.
struct Puzzle {
  std::string level;
  std::string play;
};
Puzzle PuzzleFor(int difficulty, int number) {
  LevelGenerator gen(MoreBook(), GeneratedPlay::MoreRequest(difficulty, number));
  while (!gen.Step(1LL << 40)) {
  }
  Puzzle out;
  out.level = gen.level().text;
  RulesBoard board;
  std::string error;
  EXPECT_TRUE(RulesBoard::Parse(out.level, "puzzle", MoreBook(), &board, &error)) << error;
  const BattleOutcome played = BattleModel(board).Play(gen.level().measures.solution);
  std::string script = RunnerScript::Write(board, gen.level().measures.solution, 0,
                                           double(played.verdictFrame) * double(MoreBook()->dt()), "puzzle");
  // Only the deployment and the fight: from the first pull on.
  out.play = script.substr(script.find("pull "));
  return out;
}

TEST(RunnerMorePuzzles, ChosenFromTheLevelSelectWonAndNextPlaysTheFollowingOne) {
  const auto prefs = test::TempDir("more-puzzles") / "prefs.json";
  std::filesystem::remove(prefs);
  const Puzzle first = PuzzleFor(2, 0), second = PuzzleFor(2, 1);
  const std::string script = "wait 4\nlevel 47\nwait 0.5\nclick more2\nwait 1\n" + first.play +
                             "click retry\nwait 1\nclick menu\nwait 1\nlevel 47\nwait 0.5\nclick more2\nwait 1\n" +
                             second.play + "click next\nwait 2\nquit\n";
  const auto run = test::RunScript(script, "--prefs " + prefs.string(), "more-puzzles");
  const auto puzzles = run.Of("puzzle");
  ASSERT_EQ(puzzles.size(), 4u) << run.stderrText;
  EXPECT_EQ(puzzles[0]["level"], first.level);
  EXPECT_EQ(puzzles[0]["difficulty"], 2);
  EXPECT_EQ(puzzles[1]["level"], first.level) << "Try again: the same level";
  // Won once already: the level select's button goes on to the next one...
  EXPECT_EQ(puzzles[2]["level"], second.level);
  EXPECT_EQ(puzzles[2]["number"], 2);
  // ...which, won, makes Next play the third.
  EXPECT_EQ(puzzles[3]["number"], 3);
  const auto panels = run.Of("panel");
  ASSERT_GE(panels.size(), 2u);
  EXPECT_EQ(panels[0]["won"], true);
  for (const json& p : run.Of("prefs")) EXPECT_NE(p["key"], "Level") << "no stage is unlocked";
  EXPECT_EQ(json::parse(std::ifstream(prefs))["MorePuzzles2"], 2);
}

TEST(RunnerMorePuzzles, NextAfterTheCampaignsLastStageGoesOnToThem) {
  const auto prefs = test::TempDir("more-after-campaign") / "prefs.json";
  std::ofstream(prefs) << json{{"Level", 47}}.dump();
  std::stringstream last;
  last << std::ifstream(std::string(GG_SOURCE_DIR) + "/content/solutions/48.txt").rdbuf();
  const auto run = test::RunScript(last.str() + "click next\nwait 2\nquit\n", "--prefs " + prefs.string(), "more-after-campaign");
  ASSERT_FALSE(run.Of("panel").empty()) << run.stderrText;
  EXPECT_EQ(run.Of("panel")[0]["won"], true);
  ASSERT_EQ(run.Of("puzzle").size(), 1u) << run.stderrText;
  EXPECT_EQ(run.Of("puzzle")[0]["difficulty"], 1);
  EXPECT_EQ(run.Of("puzzle")[0]["number"], 1);
}

}  // namespace
}  // namespace gg
