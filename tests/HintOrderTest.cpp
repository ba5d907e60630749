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

// Plays each level index twice in separate runs over the same prefs file. The first run clicks
// hint until the spawn cells are shown and collects the events it emits. The second turns those
// events, sorted by order, into pulls, drops and taps, then fights. A single winning victory event
// closes the loop, so cell, hero, direction and order must all agree with the real rules.
TEST(HintOrder, FollowingTheCompletedHintsWinsAndCostsNothingMore) {
  for (int index : {5, 8, 11}) {
    SCOPED_TRACE("level index " + std::to_string(index));
    const std::string name = "hint-order-" + std::to_string(index);
    const auto prefs = test::TempDir(name) / "prefs.json";
    std::ofstream(prefs) << json{{"Level", 11}, {"Hints", 10}, {"LastLogin", "9999999999"}}.dump();
    std::string script = "wait 1.5\nlevel " + std::to_string(index) + "\nwait 1\n";
    // Clicks beyond the last spawn cell are deliberate: with three cells shown, the stock must end
    // at 7, not 2.
    for (int i = 0; i < 8; ++i) script += "click hint\nwait 0.3\n";
    test::RunResult hints = test::RunScript(script, "--prefs " + prefs.string(), name);
    ASSERT_EQ(hints.exitCode, 0) << hints.stderrText;
    const auto shown = hints.Of("hint"), orders = hints.Of("hint_order");
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(orders.size(), shown.size()) << "every spawn cell gets its place in the order";
    // Only the hints themselves were spent.
    int stock = -1;
    // The last write wins, and -1 remains if the count was not written at all.
    for (const json& e : hints.Of("prefs"))
      if (e["key"] == "Hints") stock = e["value"].get<int>();
    EXPECT_EQ(stock, 10 - int(shown.size()));

    std::vector<json> byOrder = orders;
    std::sort(byOrder.begin(), byOrder.end(), [](const json& a, const json& b) { return a["order"] < b["order"]; });
    std::string play = "wait 1.5\nlevel " + std::to_string(index) + "\nwait 1\n";
    for (const json& o : byOrder) {
      const std::string cell = std::to_string(o["cell"][0].get<int>()) + " " + std::to_string(o["cell"][1].get<int>());
      play += "pull " + std::to_string(o["hero"].get<int>()) + "\ndrop " + cell + "\n";
      // Direction is a number of taps on the placed hero: 0 adds none, 3 adds three.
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

}  // namespace
}  // namespace gg
