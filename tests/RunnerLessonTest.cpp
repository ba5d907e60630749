// The lessons across levels on the real binary: a lesson ends with its level whichever way
// the player leaves it, the stun lesson of the battle waits for a tap and holds the end
// panel back, and a notice asked for under a lesson shows once the lesson closes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "RunnerTest.h"

namespace gg {
namespace {

using test::RunScript;

// "<step><action>" of each tutorial event, with "L<index>" for each board that came up.
std::string Lessons(const test::RunResult& r) {
  std::string out;
  for (auto& e : r.events) {
    if (e.value("ev", "") == "tutorial") out += std::to_string(e["step"].get<int>()) + e["action"].get<std::string>() + " ";
    if (e.value("ev", "") == "level") out += "L" + std::to_string(e["index"].get<int>()) + " ";
  }
  return out;
}

// Played as by someone who has reached the stage of that index, so any before it can be opened.
std::string PrefsUpTo(const std::string& name, int index) {
  auto file = test::TempDir(name) / "prefs.json";
  std::ofstream(file) << R"({"Level": )" << index << "}";
  return "--prefs " + file.string();
}
std::string PrefsUpToStage5(const std::string& name) { return PrefsUpTo(name, 4); }

TEST(RunnerLesson, ALessonEndsWithItsLevel) {
  struct Case { const char* name; const char* leave; const char* expect; } cases[] = {
      // Stage 1 mid-lesson: step 2 on screen, step 1 waiting. Stage 2 then shows only its
      // own step 3; closing it (pull) and turning a hero there shows nothing of stage 1.
      {"home", "click menu\nwait 1\n", "L0 0show 0close 2show 2close L1 3show 3close 6show 6close "},
      {"space", "key space\nwait 2\n", "L0 0show 0close 2show L1 3show 3close 6show 6close "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = RunScript(std::string("wait 1.5\nlevel 0\nwait 1.5\npull 1\ndrop 1 1\nwait 0.5\n") + c.leave +
                           "level 1\nwait 1.5\npull 1\ndrop 1 1\nwait 0.5\ntap 1 1\nwait 1.5\n",
                       PrefsUpToStage5(std::string("lesson-") + c.name), std::string("lesson-") + c.name);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(Lessons(r), c.expect) << r.traceText;
    EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  }
}

TEST(RunnerLesson, TheStunLessonWaitsForATapAndTheEndPanelForIt) {
  // Stage 5: Dodid, turned down, dashes through Vazuv, who is stunned: step 4.
  auto r = RunScript(
      "wait 1.5\nlevel 4\nwait 1\n"
      "pull 3\ndrop 0 0\ntap 0 0\ntap 0 0\ntap 0 0\n"
      "pull 5\ndrop 0 2\nwait 1\n"
      "fight\nwait 5\n"
      "press 540 1500\nrelease\nwait 2\n",
      PrefsUpToStage5("lesson-stun"), "lesson-stun");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(Lessons(r), "L4 8show 8close 4show 4close ") << r.traceText;
  int over = -1, shown = -1, closed = -1, panel = -1;
  for (auto& e : r.events) {
    const std::string ev = e.value("ev", "");
    if (ev == "state" && e["value"] == "GameOver") over = e["frame"];
    if (ev == "tutorial") (e["action"] == "show" ? shown : closed) = e["frame"];
    if (ev == "panel") panel = e["frame"];
  }
  ASSERT_GE(over, 0) << "the battle never ended";
  EXPECT_LT(shown, over);
  EXPECT_GT(closed - over, 5 * 60 - 60) << "it stayed on screen after the battle until the tap";
  EXPECT_GT(panel, closed) << "the end panel waited for the lesson";
}

TEST(RunnerLesson, NoStunLessonForAHeroStruckAfterItsTurn) {
  // Stage 5 the other way round: Vazuv acts first, then Dodid's dash strikes him, harmlessly.
  auto r = RunScript(
      "wait 1.5\nlevel 4\nwait 1\npull 5\ndrop 0 2\npull 3\ndrop 0 0\ntap 0 0\ntap 0 0\ntap 0 0\nwait 1.5\n"
      "fight\nwait 5\n",
      PrefsUpToStage5("lesson-no-stun"), "lesson-no-stun");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  bool vazuvStruck = false;
  for (auto& e : r.Of("hit")) vazuvStruck = vazuvStruck || e["cell"] == nlohmann::json::parse("[0,2]");
  EXPECT_TRUE(vazuvStruck) << r.traceText;
  // The check on Vazuv's cell is explained (9); no stun lesson (4) follows the strike.
  EXPECT_EQ(Lessons(r), "L4 8show 8close 9show 9close ") << r.traceText;
}

TEST(RunnerLesson, TheCheckLessonWaitsForACheckThatStandsOnTheBoard) {
  // Stage 30: Dodid carried from the bar onto Daror's cell passes a cell from where his dash
  // would strike Daror after Daror's turn, so a check shows under the finger for a frame or
  // two; the drop is refused. Only once Voruzo stands where he strikes Dodid after Dodid's
  // turn does a check stay on the board, and that one is explained.
  auto r = RunScript(
      "wait 1.5\nlevel 29\nwait 1\npull 2\ndrop 6 3\npull 3\ndrop 6 3\nwait 2\nlayout\n"
      "pull 3\ndrop 6 4\npull 1\ndrop 5 5\nwait 0.5\nlayout\n",
      PrefsUpTo("lesson-check-carried", 45) + " --screen 1280x720", "lesson-check-carried");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  int refused = -1, firstSafe = -1;
  for (auto& e : r.events) {
    if (e.value("ev", "") == "refused" && refused < 0) refused = e["frame"];
    if (e.value("ev", "") == "marks" && e.contains("safe") && firstSafe < 0) firstSafe = e["frame"];
  }
  ASSERT_GE(refused, 0) << "the drop on Daror's cell was not refused";
  ASSERT_GE(firstSafe, 0) << r.traceText;
  ASSERT_LT(firstSafe, refused) << "no check showed while Dodid was carried; the case does not hold";
  EXPECT_EQ(Lessons(r), "L29 9show ") << r.traceText;
  auto layouts = r.Of("layout");
  ASSERT_EQ(layouts.size(), 2u);
  EXPECT_TRUE(layouts[0]["panel"].is_null()) << "a lesson on a check no longer on the board: " << layouts[0]["panel"].dump();
  ASSERT_TRUE(layouts[1]["panel"].is_object());
}

TEST(RunnerLesson, EachMechanicIsTaughtOnItsFirstStageInABoxItFitsUntilThePlayerActs) {
  struct Case { const char* name; const char* play; const char* act; const char* expect; int step; } cases[] = {
      // Stage 2, the first with two heroes: once one stands, strikes reach heroes too.
      {"friendly-fire", "level 1\nwait 1\npull 1\ndrop 1 1\nwait 1\n", "tap 1 1\nwait 1\n", "L1 3show 3close 6show 6close ", 6},
      // Stage 3, the first with villagers: they must not be hit.
      {"villagers", "level 2\nwait 1\npull 1\ndrop 2 1\nwait 1\n", "tap 2 1\nwait 1\n", "L2 5show 5close ", 5},
      // Stage 5, where Vazuv must stand out of Dodid's dash: a stunned hero does nothing.
      {"stun", "level 4\nwait 1\npull 3\ndrop 0 0\nwait 1\n", "tap 0 0\nwait 1\n", "L4 8show 8close ", 8},
      // Stage 3: Voruzo, turned left, strikes Dodid after Dodid has acted: the first check
      // says that this is harmless.
      {"safe", "level 2\nwait 1\npull 3\ndrop 0 5\nwait 1.5\npull 1\ndrop 1 4\ntap 1 4\ntap 1 4\nwait 1\n",
       "tap 4 3\nwait 1\n", "L2 5show 5close 9show 9close ", 9},
      // Stage 7, where Dodid must act before Daror: the order of strikes, before any hero stands.
      {"order", "level 6\nwait 1\n", "pull 3\ndrop 3 5\nwait 1\n", "L6 7show 7close ", 7},
  };
  nlohmann::json steps;
  std::ifstream(std::string(GG_SOURCE_DIR) + "/content/tutorial/steps.json") >> steps;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = RunScript(std::string("wait 1.5\n") + c.play + "layout\nwait 2\nlayout\n" + c.act + "layout\n",
                       PrefsUpTo(std::string("teach-") + c.name, 6), std::string("teach-") + c.name);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(Lessons(r), c.expect) << r.traceText;
    auto layouts = r.Of("layout");
    ASSERT_EQ(layouts.size(), 3u);
    for (int i : {0, 1}) {  // shown, and still shown two seconds later
      const auto& panel = layouts[size_t(i)]["panel"];
      ASSERT_TRUE(panel.is_object()) << "no lesson on screen: " << layouts[size_t(i)].dump();
      EXPECT_EQ(panel["text"], steps["steps"][size_t(c.step)]["description"]);
      EXPECT_EQ(panel["fits"], true) << panel.dump();
      for (const auto& under : panel["under"]) EXPECT_NE(under, "board") << panel.dump();
    }
    EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  }
}

TEST(RunnerLesson, ARefusalNoticeUnderALessonShowsWhenTheLessonCloses) {
  // Stage 1 with a broken "dataMap": its notice comes while step 0 holds the panel.
  auto r = RunScript(
      "wait 1.5\nclick play\nwait 1.5\npull 1\ndrop 1 1\nwait 1.7\ntap 1 1\nwait 1.7\nfight\nwait 1\n",
      "--level-text '[[0,\"x\"]]'", "lesson-notice");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  EXPECT_EQ(Lessons(r), "L0 0show 0close 2show 2close 1show 1close ") << r.traceText;
  auto notices = r.Of("notice");
  ASSERT_EQ(notices.size(), 1u) << r.traceText;
  EXPECT_EQ(notices[0]["text"], "The edited level is broken; playing the chosen one.");
  EXPECT_GT(notices[0]["frame"].get<int>(), r.Of("tutorial").back()["frame"].get<int>());
}

TEST(RunnerLesson, ThePointingHandLeavesTheCellsItTeachesInSight) {
  // Stage 1 on a phone: step 0's hand resting on the drop cell [1,1], step 2's at both ends
  // of its glide onto the placed hero. Under the hand only that cell's own marks may lie.
  auto r = RunScript("wait 1.5\nlevel 0\nwait 1.6\nlayout\npull 1\ndrop 1 1\nwait 0.35\nlayout\nwait 0.85\nlayout\n",
                     "--screen 540x960", "lesson-hand");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  auto overlaps = [](const nlohmann::json& a, const nlohmann::json& b) {
    return a[0].get<float>() < b[0].get<float>() + b[2].get<float>() && b[0].get<float>() < a[0].get<float>() + a[2].get<float>() &&
           a[1].get<float>() < b[1].get<float>() + b[3].get<float>() && b[1].get<float>() < a[1].get<float>() + a[3].get<float>();
  };
  auto layouts = r.Of("layout");
  ASSERT_EQ(layouts.size(), 3u);
  for (size_t i = 0; i < layouts.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& hand = layouts[i]["hand"];
    ASSERT_TRUE(hand.is_object() && hand.contains("rect")) << layouts[i].dump();
    size_t lit = 0;
    for (const char* list : {"units", "marks"})
      for (const auto& m : layouts[i][list]) {
        lit += m.value("kind", "") == "Count";
        if (m["cell"] == nlohmann::json::parse("[1,1]")) continue;
        EXPECT_FALSE(overlaps(hand["rect"], m["rect"])) << "the hand covers " << m.dump();
      }
    EXPECT_EQ(lit, i == 0 ? 0u : 3u) << "the placed hero lights three cells";
  }
}

TEST(RunnerLesson, ALessonStaysAMomentBeforeATapClosesIt) {
  // Stage 1: the hero is turned at once after step 2 came up; the step stays its time, then goes.
  auto r = RunScript("wait 1.5\nlevel 0\nwait 1.6\npull 1\ndrop 1 1\nwait 0.25\ntap 1 1\nwait 2\n", "", "lesson-least");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  int shown = -1, closed = -1, turned = -1;
  for (auto& e : r.events) {
    if (e.value("ev", "") == "turn") turned = e["frame"];
    if (e.value("ev", "") == "tutorial" && e["step"] == 2) (e["action"] == "show" ? shown : closed) = e["frame"];
  }
  ASSERT_GE(shown, 0) << r.traceText;
  ASSERT_GE(closed, 0) << "the step closed in the end: " << r.traceText;
  EXPECT_LT(turned - shown, 30) << "the tap came soon after the step showed";
  EXPECT_GE(closed - shown, 90) << "a step stays 1.5 s on screen";
  EXPECT_LE(closed - shown, 92) << "and then closes for the tap made before";
}

TEST(RunnerLesson, NoNoticeHoldsTheEndPanelBack) {
  struct Case { const char* name; const char* script; const char* extra; bool noticeShown; } cases[] = {
      // Stage 1: the hint, pressed twice with the hero placed, is refused under the lesson; the
      // refusal waits, and no longer applies once the battle begins.
      {"waiting", "wait 1.5\nclick play\nwait 0.5\npull 1\ndrop 1 1\nwait 0.3\nclick hint\nclick hint\nwait 0.3\n"
                  "tap 1 1\nwait 0.3\nfight\nwait 4\n", "", false},
      // A board without lessons: the refusal shows at once and is still on screen as the battle ends.
      {"on-screen", "wait 1.5\nclick play\nwait 0.5\npull 1\ndrop 1 1\nwait 0.3\nclick hint\nfight\nwait 4\n",
       "--level-text '[[0,0,0],[0,1,-3],[0,0,0]]'", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto r = RunScript(c.script, c.extra, std::string("notice-") + c.name);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.Of("notice").size(), c.noticeShown ? 1u : 0u) << r.traceText;
    int over = -1, panel = -1;
    for (auto& e : r.events) {
      if (e.value("ev", "") == "state" && e["value"] == "GameOver" && over < 0) over = e["frame"];
      if (e.value("ev", "") == "panel") panel = e["frame"];
    }
    ASSERT_GE(over, 0) << "the battle never ended";
    ASSERT_GE(panel, 0) << "no end panel";
    EXPECT_LE(panel - over, 31) << "the end panel comes half a second after the battle";
    EXPECT_TRUE(r.UnexpectedErrors().empty()) << r.UnexpectedErrors().front();
  }
}

}  // namespace
}  // namespace gg
