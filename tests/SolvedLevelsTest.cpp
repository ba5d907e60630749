// The won levels behind the level select's ticks: the stored set, files from before it, a
// damaged text, and a win on the real binary writing it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "RunnerTest.h"
#include "frame/SolvedLevels.h"
#include "platform/Prefs.h"

namespace gg {
namespace {

// Joins the levels in ascending order, since a std::set iterates sorted, with a space after each
// one: {0, 1, 2} gives "0 1 2 " and an empty set gives "". The expected texts below need that
// trailing space.
std::string Set(const std::set<int>& s) {
  std::string out;
  for (int i : s) out += std::to_string(i) + " ";
  return out;
}

TEST(SolvedLevels, StoredWinsAndEveryLevelBelowTheProgress) {
  // The expected set is the union of the levels below "Level" and the valid entries of "Solved",
  // within the 12 levels passed to Read. With "Level" 11 and "0,1,11", progress gives 0 to 10 and
  // the list adds 11. Entries past the end, such as 40, are dropped without a complaint, unlike
  // "x" or "-1".
  struct Case {
    const char* what;
    int level;            // stored "Level", -1 none
    const char* solved;   // stored "Solved", null none
    const char* expected;
    bool complaint;
  } cases[] = {
      {"a fresh player", -1, nullptr, "", false},
      {"a file from before the key", 3, nullptr, "0 1 2 ", false},
      {"the last level won, progress staying on it", 11, "0,1,11", "0 1 2 3 4 5 6 7 8 9 10 11 ", false},
      {"a damaged text keeps what it can", 0, "2,x,-1,5,", "2 5 ", true},
      {"progress and wins past the campaign's end", 2000000000, "3,40,2000000000", "0 1 2 3 4 5 6 7 8 9 10 11 ",
       false},
  };
  for (const Case& c : cases) {
    Prefs prefs;
    // At -1 the key stays unset, so a missing "Level" is tested apart from a stored 0.
    if (c.level >= 0) prefs.SetInt("Level", c.level);
    if (c.solved) prefs.SetString(SolvedLevels::kKey, c.solved);
    std::string complaints;
    EXPECT_EQ(Set(SolvedLevels::Read(prefs, 12, [&](const std::string& m) { complaints += m + "\n"; })), c.expected)
        << c.what;
    EXPECT_EQ(!complaints.empty(), c.complaint) << c.what << ": " << complaints;
  }
}

TEST(SolvedLevels, MarkingAddsInOrderOnce) {
  Prefs prefs;
  int writes = 0;
  // The sink runs on a write, so the third call, which repeats level 4, must leave the counter at
  // 2.
  prefs.SetWriteSink([&](const std::string&, const nlohmann::json&) { ++writes; });
  SolvedLevels::MarkSolved(prefs, 4);
  SolvedLevels::MarkSolved(prefs, 1);
  SolvedLevels::MarkSolved(prefs, 4);
  EXPECT_EQ(prefs.GetString(SolvedLevels::kKey), "1,4");
  EXPECT_EQ(writes, 2) << "a level won again writes nothing";
}

TEST(SolvedLevels, AWinOnTheBinaryIsStoredAndAnOwnLevelIsNot) {
  std::ifstream in(std::string(GG_SOURCE_DIR) + "/content/solutions/1.txt");
  std::stringstream script;
  script << in.rdbuf();
  auto r = test::RunScript(script.str(), "", "solved");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::string writes;
  for (auto& p : r.Of("prefs"))
    if (p["key"] == SolvedLevels::kKey) writes += p["value"].dump() + " ";
  // Levels are stored counting from 0, so winning with 1.txt stores 0. dump() keeps the JSON
  // quotes, and the single entry also shows that the key was written once.
  EXPECT_EQ(writes, "\"0\" ");

  auto own = test::RunScript("wait 1.5\nclick play\npull 1\ndrop 2 1\nwait 0.3\nfight\nfight\nwait 10\n", test::kTwoHeroRow,
                             "solved-own");
  // The own level must really end in a win, or finding no write below would prove nothing.
  ASSERT_EQ(own.Of("panel").size(), 1u);
  ASSERT_TRUE(own.Of("panel")[0]["won"].get<bool>());
  for (auto& p : own.Of("prefs")) EXPECT_NE(p["key"], SolvedLevels::kKey) << "a designer's own level is no stage";
}

TEST(SolvedLevels, ATextOfMillionsOfFaultsLogsAFewLinesOnTheBinary) {
  auto prefs = test::TempDir("solved-flood") / "prefs.json";
  std::ofstream(prefs) << "{\"Solved\": \"" << std::string(3000000, ',') << "\", \"Level\": 2}";
  auto r = test::RunScript("wait 1.5\nlevel 0\nwait 0.2\n", "--prefs " + prefs.string(), "solved-flood");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<std::string> solved;
  for (const std::string& e : r.UnexpectedErrors())
    if (e.rfind("Preference \"Solved\"", 0) == 0) solved.push_back(e);
  // Ten faults are logged one by one and an eleventh line sums up the rest: 3,000,000 - 10 =
  // 2,999,990.
  ASSERT_EQ(solved.size(), 11u) << r.traceText.substr(0, 2000);
  EXPECT_EQ(solved.back(), "Preference \"Solved\": ... and 2,999,990 more like it");
  EXPECT_EQ(r.Of("level").size(), 1u) << "the level still opens";
}

}  // namespace
}  // namespace gg
