// "Try again" through the real binary: after a battle the level comes back with the last
// deployment on it (cells, directions, pull order), where Replay gives a fresh board, and
// key R does the same from the end panel or restarts the level during deployment.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

const char* const kBoard = test::kTwoHeroRow;

// Hero 2 pulled first (it strikes first), then hero 1; hero 2 turned twice.
const char* const kDeploy = "wait 1.5\nclick play\npull 2\ndrop 5 2\ntap 5 2\ntap 5 2\npull 1\ndrop 0 0\nwait 0.5\n";

// The heroes in pull order as "name@C,R", then the bar.
std::string Deployment(const nlohmann::json& board) {
  std::string out;
  for (auto& u : board["units"])
    if (u["faction"] == "Hero") out += u["name"].get<std::string>() + "@" + u["cell"].dump() + " ";
  return out + "| bar " + board["bar"].dump();
}

// The last direction traced for each hero, by uid order, for turns in frames [from, to).
std::string Directions(const test::RunResult& r, long from, long to) {
  std::map<int, int> last;
  for (auto& e : r.Of("turn"))
    if (long f = e["frame"].get<long>(); f >= from && f < to) last[e["uid"].get<int>()] = e["direction"].get<int>();
  std::string out;
  for (auto [uid, d] : last) out += std::to_string(d) + " ";
  return out;
}

TEST(RunnerRetry, TryAgainPutsTheLastDeploymentBackAndReplayDoesNot) {
  struct Case {
    const char* what;
    const char* command;
    bool restored;
  } cases[] = {{"the Try again button", "click retry\n", true},
               {"key R on the end panel", "key r\n", true},
               {"Replay", "click replay\n", false}};
  for (const Case& c : cases) {
    auto r = RunScript(std::string(kDeploy) + "dump\nfight\nwait 10\n" + c.command + "wait 0.5\ndump\n", kBoard, "retry");
    ASSERT_EQ(r.exitCode, 0) << c.what << "\n" << r.stderrText;
    EXPECT_TRUE(r.UnexpectedErrors().empty()) << c.what << ": " << r.UnexpectedErrors().front();
    auto boards = r.Of("board");
    ASSERT_EQ(boards.size(), 2u) << c.what;
    ASSERT_EQ(r.Of("panel").size(), 1u) << c.what << ": the battle ended";
    EXPECT_FALSE(r.Of("panel")[0]["won"].get<bool>()) << c.what << ": a lost level";
    const std::string before = Deployment(boards[0]);
    ASSERT_NE(before.find("@[5,2] "), std::string::npos) << before;
    EXPECT_EQ(r.Of("retry").size(), c.restored ? 1u : 0u) << c.what;
    if (c.restored) {
      EXPECT_EQ(Deployment(boards[1]), before) << c.what;
      const long from = r.Of("retry")[0]["frame"].get<long>();
      EXPECT_EQ(Directions(r, from, 1L << 40), Directions(r, 0, from)) << c.what << ": the same directions again";
      EXPECT_EQ(r.Of("state").back()["value"], "HeroesTurn") << c.what << ": ready to change";
    } else {
      EXPECT_EQ(Deployment(boards[1]).find("Hero"), std::string::npos);
      EXPECT_EQ(Deployment(boards[1]).rfind("| bar ", 0), 0u) << c.what << ": no hero on a fresh board";
    }
  }
}

TEST(RunnerRetry, KeyRDuringDeploymentRestartsTheLevelAndTheRestoredSetupCanBeChanged) {
  auto r = RunScript(std::string(kDeploy) + "key r\nwait 0.5\ndump\npull 1\ndrop 0 1\nfight\nfight\nwait 10\nclick retry\n"
                                            "wait 0.5\ndump\nreset\nwait 0.5\ndump\n",
                     kBoard, "retry-key");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto boards = r.Of("board");
  ASSERT_EQ(boards.size(), 3u);
  EXPECT_EQ(Deployment(boards[0]).rfind("| bar ", 0), 0u) << "a fresh board: " << Deployment(boards[0]);
  EXPECT_EQ(r.Of("retry").size(), 1u);
  const std::string again = Deployment(boards[1]);
  EXPECT_NE(again.find("@[0,1] "), std::string::npos) << "the deployment of the last Fight: " << again;
  EXPECT_EQ(again.find("@[5,2]"), std::string::npos) << again;
  EXPECT_EQ(Deployment(boards[2]).rfind("| bar ", 0), 0u) << "Reset clears the restored heroes";
}

// What the board looks like: each tile's picture, then each enemy's kind and facing.
std::string Looks(const nlohmann::json& board) {
  std::string out;
  for (auto& t : board["tiles"]) out += t["look"].get<std::string>() + " ";
  for (auto& u : board["units"])
    if (u["faction"] == "Enemy") out += u["name"].get<std::string>() + "/" + u["facing"].get<std::string>() + " ";
  return out;
}

TEST(RunnerRetry, AnotherTryKeepsTheDrawnLooksAndANewVisitDrawsAfresh) {
  // Six enemies of an ID with two kinds, rocks and holes: many draws to tell apart.
  const std::string board = "--level-text '[[-3,-3,-3,-3,-3,-3],[-2,1,2,-2,1001,-1],[-2,0,0,-2,0,-1]]'";
  auto r = RunScript("wait 1.5\nclick play\nwait 0.5\ndump\nkey r\nwait 0.5\ndump\npull 1\ndrop 1 2\nfight\nfight\nwait 10\n"
                     "click retry\nwait 0.5\ndump\nkey escape\nwait 0.5\nclick play\nwait 0.5\ndump\n",
                     board, "retry-looks");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  auto boards = r.Of("board");
  ASSERT_EQ(boards.size(), 4u);
  ASSERT_EQ(r.Of("retry").size(), 1u);
  const std::string first = Looks(boards[0]);
  EXPECT_NE(first.find("Slime"), std::string::npos) << first;
  EXPECT_EQ(Looks(boards[1]), first) << "R during deployment";
  EXPECT_EQ(Looks(boards[2]), first) << "Try again";
  EXPECT_NE(Looks(boards[3]), first) << "a new visit from the menu draws afresh";
}

}  // namespace
}  // namespace gg
