// Hints that finish the job: once every spawn cell shows its hero, the cells also tell the
// pull order and direction of a win, and following them wins on the real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "RunnerTest.h"

namespace gg {
namespace {

using nlohmann::json;

TEST(HintOrder, FollowingTheCompletedHintsWinsAndCostsNothingMore) {
  for (int index : {5, 8, 11}) {
    SCOPED_TRACE("level index " + std::to_string(index));
    const std::string name = "hint-order-" + std::to_string(index);
    const auto prefs = test::TempDir(name) / "prefs.json";
    std::ofstream(prefs) << json{{"Level", 11}, {"Hints", 10}, {"LastLogin", "9999999999"}}.dump();
    std::string script = "wait 1.5\nlevel " + std::to_string(index) + "\nwait 1\n";
    for (int i = 0; i < 8; ++i) script += "click hint\nwait 0.3\n";
    test::RunResult hints = test::RunScript(script, "--prefs " + prefs.string(), name);
    ASSERT_EQ(hints.exitCode, 0) << hints.stderrText;
    const auto shown = hints.Of("hint"), orders = hints.Of("hint_order"), search = hints.Of("hint_search");
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(search.size(), 2u) << hints.traceText;
    EXPECT_EQ(search[0]["text"], "still searching");
    EXPECT_EQ(search[1]["text"], "found");
    ASSERT_EQ(orders.size(), shown.size()) << "every spawn cell gets its place in the order";
    // Only the hints themselves were spent.
    int stock = -1;
    for (const json& e : hints.Of("prefs"))
      if (e["key"] == "Hints") stock = e["value"].get<int>();
    EXPECT_EQ(stock, 10 - int(shown.size()));

    std::vector<json> byOrder = orders;
    std::sort(byOrder.begin(), byOrder.end(), [](const json& a, const json& b) { return a["order"] < b["order"]; });
    std::string play = "wait 1.5\nlevel " + std::to_string(index) + "\nwait 1\n";
    for (const json& o : byOrder) {
      const std::string cell = std::to_string(o["cell"][0].get<int>()) + " " + std::to_string(o["cell"][1].get<int>());
      play += "pull " + std::to_string(o["hero"].get<int>()) + "\ndrop " + cell + "\n";
      for (int t = 0; t < o["direction"].get<int>(); ++t) play += "tap " + cell + "\n";
    }
    play += "wait 1\nfight\nwait 10\n";
    const test::RunResult run = test::RunScript(play, "--prefs " + prefs.string(), name + "-play");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto v = run.Of("victory");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_TRUE(v[0]["won"].get<bool>()) << v[0].dump();
  }
}

// The trace of taking every hint on a linked level with `heroes` spawn cells.
test::RunResult TakeEveryHint(const std::string& level, int heroes, const std::string& name) {
  const auto prefs = test::TempDir(name) / "prefs.json";
  std::ofstream(prefs) << json{{"Level", 11}, {"Hints", heroes + 1}, {"LastLogin", "9999999999"}}.dump();
  std::string script = "wait 1.5\nlevel 0\nwait 1\n";
  for (int i = 0; i <= heroes; ++i) script += "click hint\nwait 0.1\n";
  script += "frames 220\n";
  return test::RunScript(script, "--prefs " + prefs.string() + " --level-link '" + level + "'", name);
}

TEST(HintOrder, CrowdedLinkedLevelsAreSearchedOverFramesAndATooLargeOneSaysSo) {
  // Twelve heroes side by side: on their spawn cells they strike each other, 12! pull orders
  // in one group, counted by who acts: the order is found a few frames after the last hint.
  const test::RunResult twelve =
      TakeEveryHint("[[1,2,3,4,5,6,1,2],[3,4,5,6,0,0,0,0],[0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,-3]]", 12, "hint-order-twelve");
  ASSERT_EQ(twelve.exitCode, 0) << twelve.stderrText;
  EXPECT_EQ(twelve.Of("hint").size(), 12u);
  EXPECT_EQ(twelve.Of("hint_order").size(), 12u);
  const auto found = twelve.Of("hint_search");
  ASSERT_EQ(found.size(), 2u) << twelve.traceText;
  EXPECT_EQ(found[0]["text"], "still searching");
  EXPECT_EQ(found[1]["text"], "found");
  EXPECT_GT(found[1]["frame"].get<long>(), found[0]["frame"].get<long>()) << "a slice a frame";

  // Sixteen: more than that count holds. The search runs a slice a frame until its steps are
  // spent, then the notice says why the cells show no order.
  const test::RunResult sixteen =
      TakeEveryHint("[[1,2,3,4,5,6,1,2],[3,4,5,6,1,2,3,4],[0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,-3]]", 16, "hint-order-sixteen");
  ASSERT_EQ(sixteen.exitCode, 0) << sixteen.stderrText;
  EXPECT_EQ(sixteen.Of("hint").size(), 16u);
  EXPECT_TRUE(sixteen.Of("hint_order").empty());
  const auto search = sixteen.Of("hint_search");
  ASSERT_EQ(search.size(), 2u) << sixteen.traceText;
  EXPECT_EQ(search[0]["text"], "still searching");
  EXPECT_EQ(search[1]["text"], "too large to check");
  // Its steps, a slice a frame: a couple of hundred frames.
  EXPECT_GE(search[1]["frame"].get<long>() - search[0]["frame"].get<long>(), 100);
  bool told = false;
  for (const json& n : sixteen.Of("notice"))
    told |= n["text"] == "This level is too large to check: the hints show each hero's cell, but not the order to pull them in.";
  EXPECT_TRUE(told) << sixteen.traceText;
}

}  // namespace
}  // namespace gg
