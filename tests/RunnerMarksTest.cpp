// Marks that do not rely on colour, through the real binary: a warning on each lit cell a
// villager or a hero stands on, and each placed hero's place in the strike order.
#include <gtest/gtest.h>

#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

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
    if (e["ev"] == "marks") last = "warn " + e["warn"].dump() + " order " + e["order"].dump();
    if (e["ev"] == "layout") at.push_back(last);
  }
  ASSERT_EQ(at.size(), 5u);
  EXPECT_EQ(at[0], "warn [[4,1]] order [[2,1]]");
  EXPECT_EQ(at[1], "warn [[4,1]] order [[2,1],[3,2]]");
  EXPECT_EQ(at[2], "warn [[2,1],[4,1]] order [[2,1],[3,2]]") << "Voruzo's hammer now reaches Daror";
  EXPECT_EQ(at[3], "warn [] order [[2,1],[3,2]]") << "the battle keeps the strike order";
  EXPECT_EQ(at[4], "warn [] order []") << "a fresh board";
}

}  // namespace
}  // namespace gg
