// The "HeroesDatas" test scene through the real binary: a hero of the line-up is picked up
// by the pointer and put down elsewhere, keeping the point it was grabbed by; the enemies,
// on the layer the pointer passes through, stay where they are.
#include <gtest/gtest.h>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

// The default 1080 x 1920 screen shows 5 world units above and below the camera at (0, 0):
// 192 pixels a unit. The first hero stands at (-2.2, 1.2), the first enemy at (-2.2, -1.6).
TEST(RunnerLineupDrag, AHeroFollowsThePointerWithItsGrabOffsetAndEnemiesStay) {
  // Grabbed off its centre, moved one unit right and one down in two steps.
  auto r = RunScript("wait 0.3\npress 140 1290\nmove 250 1200\nmove 332 1098\nrelease\n"
                     // A press on the first enemy, then on bare ground: neither drags.
                     "press 118 740\nmove 300 740\nrelease\npress 540 1800\nmove 700 1700\nrelease\n",
                     "--scene HeroesDatas", "lineup-drag");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.traceText;
  auto drags = r.Of("drag");
  ASSERT_EQ(drags.size(), 1u) << r.traceText;
  EXPECT_EQ(drags[0]["at"], nlohmann::json({-1.2, 0.2})) << "the slot's point moved by the pointer's";
  EXPECT_FALSE(drags[0].value("name", "").empty()) << "named after the hero";
}

}  // namespace
}  // namespace gg
