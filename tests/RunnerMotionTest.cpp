// Reduced motion through the real binary: the menu's motion button turns it on, and a battle
// then tells the same story (each strike, each state, the verdict) with the jolts and sways
// held still and the end banner standing in place.
#include <gtest/gtest.h>

#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

// Voruzo strikes the orc (3 hearts) twice over, Daror once: hurt, stun, idle and a loss.
constexpr const char* kOrcRow = "--level-text '[[0,0,0,0,0],[0,1,2,-5,0],[0,0,0,0,0]]'";

// The battle as told: hits, states and the verdict, without times.
std::string Story(const test::RunResult& r) {
  std::string out;
  for (auto& e : r.events) {
    const std::string ev = e.value("ev", "");
    if (ev == "hit") out += "hit " + e["uid"].dump() + " " + e["hp"].dump() + "; ";
    if (ev == "unit_state") out += e["uid"].dump() + " " + e["state"].get<std::string>() + "; ";
    if (ev == "panel") out += "panel " + e["won"].dump() + " " + e["title"].get<std::string>();
  }
  return out;
}

TEST(RunnerMotion, ReducedMotionKeepsEveryStrikeAndHoldsTheJoltsStill) {
  const std::string battle = "click play\nwait 0.5\npull 1\ndrop 2 1\npull 2\ndrop 1 1\nfight\nfight\nwait 8\n";
  auto full = RunScript("wait 1.5\n" + battle, kOrcRow, "motion-full");
  auto less = RunScript("wait 1.5\nclick motion\nwait 0.2\n" + battle, kOrcRow, "motion-less");
  ASSERT_EQ(full.exitCode, 0) << full.stderrText;
  ASSERT_EQ(less.exitCode, 0) << less.stderrText;
  ASSERT_NE(Story(full).find("Hurt"), std::string::npos) << Story(full);
  EXPECT_EQ(Story(less), Story(full));

  std::string stored;
  for (auto& e : less.Of("prefs"))
    if (e["key"] == "ReducedMotion") stored += e["value"].dump();
  EXPECT_EQ(stored, "1");
  // Hurt, stun and idle stand still; an attack (the strike itself) moves as ever.
  size_t stillHurts = 0;
  for (auto& e : less.Of("unit_state")) {
    const std::string state = e["state"].get<std::string>();
    const bool still = e.value("still", false);
    if (state == "Skill" || state == "Die") EXPECT_FALSE(still) << e.dump();
    if (state == "Hurt" || state == "Stun" || state == "Idle") EXPECT_TRUE(still) << e.dump();
    if (state == "Hurt" && still) ++stillHurts;
  }
  EXPECT_GT(stillHurts, 0u);
  ASSERT_EQ(less.Of("panel").size(), 1u);
  EXPECT_EQ(less.Of("panel")[0].value("still", false), true);
  // With full motion nothing is held still, and the trace says nothing of it.
  EXPECT_EQ(full.traceText.find("\"still\""), std::string::npos);
}

TEST(RunnerMotion, TheStoredSettingIsReadSafely) {
  const std::string dir = test::TempDir("motion-prefs").string();
  struct Case {
    const char* stored;
    bool reduced;
  } cases[] = {{"1", true}, {"0", false}, {"\"yes\"", false}, {"7", false}};
  for (const Case& c : cases) {
    const std::string prefs = dir + "/prefs.json";
    std::FILE* f = std::fopen(prefs.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fprintf(f, "{\"ReducedMotion\": %s}", c.stored);
    std::fclose(f);
    auto r = RunScript("wait 1.5\nlayout\nclick play\nwait 0.5\npull 1\ndrop 2 1\nfight\nfight\nwait 6\n",
                       std::string(kOrcRow) + " --prefs " + prefs, "motion-prefs");
    ASSERT_EQ(r.exitCode, 0) << c.stored << "\n" << r.stderrText;
    ASSERT_EQ(r.Of("panel").size(), 1u) << c.stored;
    EXPECT_EQ(r.Of("panel")[0].value("still", false), c.reduced) << c.stored;
    const auto layouts = r.Of("layout");
    ASSERT_EQ(layouts.size(), 1u);
    std::string label;
    for (auto& ctl : layouts[0]["controls"])
      if (ctl["name"] == "motion") label = ctl["text"].is_string() ? ctl["text"].get<std::string>() : "";
    EXPECT_EQ(label, c.reduced ? "Motion: less" : "Motion: full") << c.stored;
  }
}

}  // namespace
}  // namespace gg
