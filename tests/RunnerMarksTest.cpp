// Marks that do not rely on colour, through the real binary: on each lit cell a villager or a
// hero stands on, a warning where the strike harms and a check where it does not, and each
// placed hero's place in the strike order.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

// "warn [...] safe [...] order [...]", the safe part only when the event has one.
std::string Marks(const nlohmann::json& e) {
  return "warn " + e["warn"].dump() + (e.contains("safe") ? " safe " + e["safe"].dump() : "") + " order " +
         e["order"].dump();
}

TEST(RunnerMarks, WarningsOnLitVillagersAndHeroesAndTheStrikeOrder) {
  // Daror's arrows light the goblin and the farmer; Voruzo below, turned, lights Daror's cell.
  auto r = test::RunScript(
      "wait 1.5\nclick play\npull 2\ndrop 2 1\nwait 0.2\nlayout\npull 1\ndrop 3 2\nwait 0.2\nlayout\ntap 3 2\n"
      "wait 0.2\nlayout\nfight\nwait 0.5\nlayout\nwait 10\nclick replay\nwait 0.5\nlayout\n",
      test::kTwoHeroRow, "marks");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  // The marks as they stood at each layout report.
  std::vector<std::string> at;
  std::string last = "none";
  for (auto& e : r.events) {
    if (e["ev"] == "marks") last = Marks(e);
    if (e["ev"] == "layout") at.push_back(last);
  }
  ASSERT_EQ(at.size(), 5u);
  EXPECT_EQ(at[0], "warn [[4,1]] order [[2,1]]");
  EXPECT_EQ(at[1], "warn [[4,1]] order [[2,1],[3,2]]");
  EXPECT_EQ(at[2], "warn [[4,1]] safe [[2,1]] order [[2,1],[3,2]]")
      << "Voruzo's hammer now reaches Daror, who has acted by then";
  EXPECT_EQ(at[3], "warn [] order [[2,1],[3,2]]") << "the battle keeps the strike order";
  EXPECT_EQ(at[4], "warn [] order []") << "a fresh board";
}

TEST(RunnerMarks, AStrikeOnAHeroWarnsOnlyBeforeItsTurn) {
  // Stage 3's solution: Voruzo at [1,4], turned down, swings through Dodid's cell [0,5]. After
  // Dodid has acted that does no harm (a check); before his turn it stuns him (a warning).
  struct Case { const char* name; const char* deploy; const char* expect; } cases[] = {
      {"dodid-first", "pull 3\ndrop 0 5\npull 1\ndrop 1 4\n", "warn [] safe [[0,5]] order [[0,5],[1,4]]"},
      {"voruzo-first", "pull 1\ndrop 1 4\npull 3\ndrop 0 5\n", "warn [[0,5]] order [[1,4],[0,5]]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto prefs = test::TempDir(std::string("marks-") + c.name) / "prefs.json";
    std::ofstream(prefs) << R"({"Level": 2})";
    auto r = test::RunScript(std::string("wait 1.5\nlevel 2\nwait 1\n") + c.deploy + "tap 1 4\ntap 1 4\ntap 1 4\nwait 0.5\n",
                             "--prefs " + prefs.string(), std::string("marks-") + c.name);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    auto marks = r.Of("marks");
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(Marks(marks.back()), c.expect) << r.traceText;
    EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  }
}

}  // namespace
}  // namespace gg
