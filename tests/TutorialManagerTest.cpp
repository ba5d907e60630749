// The tutorial on the real game-play scene, with steps of the test's own: one step on screen
// at a time with the rest queued, level binding, once per run, the hand's cycle, and the
// notices (dropped when the panel is busy, waiting behind steps, closing after 3 s). Also the
// reading of authored steps and the shipped ones.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AidsFixture.h"
#include "RunnerTest.h"
#include "frame/GameManager.h"
#include "platform/Camera.h"
#include "platform/JsonNode.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIOpenClose.h"

namespace gg {
namespace {

HandTutData MakeStep(int level, const std::string& text, std::vector<nodeData> points = {}) {
  HandTutData s;
  s.levelRequire = level;
  s.description = text;
  s.listPos = std::move(points);
  return s;
}

nodeData CanvasPoint(Vec2 units) {
  nodeData n;
  n.pos = units;
  n.isCanvas = true;
  return n;
}

struct TutorialTest : test::GamePlayAids {
  TutorialManager* tut = nullptr;

  void SetUp() override {
    Start();
    tut = tutorial();
    ASSERT_TRUE(tut);
    ASSERT_EQ(catalogue()->selectedLevel(), 0);
    tut->TutSteps = {MakeStep(0, "zero"), MakeStep(1, "one"), MakeStep(0, "two"), MakeStep(0, "three")};
  }
  std::string Text() const { return tut->textDescription->text; }
  GameObject* Hand() const { return tut->Hand.get(); }
  Vec2 HandAt() const { return Hand()->transform()->position().xy(); }
  // Frames until the panel has closed (at most `seconds`); false if it never did.
  bool StepUntilPanelFree(float seconds = 2) {
    for (int i = 0; i < int(seconds / kDt) && tut->isShowNoti(); ++i) Step();
    return !tut->isShowNoti();
  }
  // One frame with a press and a release somewhere on the screen.
  void TapAnywhere() {
    InputFrame in;
    in.hasPointer = true;
    in.pointerX = 20;
    in.pointerY = 20;
    in.buttonDown = in.pressedThisFrame = true;
    engine->Frame(in, kDt);
    in.buttonDown = in.pressedThisFrame = false;
    in.releasedThisFrame = true;
    engine->Frame(in, kDt);
  }
  void SetState(GameState state) { GameManager::Instance()->GameState = state; }
  std::vector<std::string> Actions() const {
    std::vector<std::string> out;
    for (const auto& e : Events("tutorial")) out.push_back(std::to_string(e["step"].get<int>()) + e["action"].get<std::string>());
    return out;
  }
};

TEST_F(TutorialTest, OneStepOnScreenTheRestWaitInCallOrder) {
  tut->callTutStep(0);
  tut->callTutStep(3);
  tut->callTutStep(2);
  EXPECT_EQ(tut->stepOnScreen(), 0);
  EXPECT_EQ(Text(), "zero");
  EXPECT_TRUE(tut->isShowNoti());
  ASSERT_EQ(tut->waitQueue.size(), 2u);

  tut->offTutStep(3);  // only waiting: unaffected
  ASSERT_EQ(tut->waitQueue.size(), 2u);
  EXPECT_EQ(tut->waitQueue.front().first, 3);

  StepSeconds(0.5f);  // opened
  tut->offTutStep(0);
  EXPECT_EQ(tut->stepOnScreen(), 0) << "on screen until its close animation has finished";
  Step();
  EXPECT_EQ(tut->stepOnScreen(), 0);
  EXPECT_TRUE(tut->isShowNoti());
  ASSERT_TRUE(StepUntilPanelFree());
  EXPECT_EQ(tut->stepOnScreen(), -1);
  Step();
  EXPECT_EQ(tut->stepOnScreen(), 3) << "in the first frame after the panel went inactive";
  EXPECT_EQ(Text(), "three");
  EXPECT_TRUE(tut->textDescriptionAnim->IsOpened());

  tut->forceCloseStep();
  ASSERT_TRUE(StepUntilPanelFree());
  Step();
  EXPECT_EQ(tut->stepOnScreen(), 2);
  tut->forceCloseStep();
  ASSERT_TRUE(StepUntilPanelFree());
  Step(3);
  tut->forceCloseStep();  // nothing on screen
  EXPECT_EQ((std::vector<std::string>{"0show", "0close", "3show", "3close", "2show", "2close"}), Actions());
}

// A deployment step that was still waiting when the battle began must not hold the panel
// (and so the end panel) for ever.
TEST_F(TutorialTest, EndOfLevelDropsWaitingStepsAndFreesThePanel) {
  tut->callTutStep(0);
  tut->callTutStep(3);
  tut->EndOfLevel();
  EXPECT_TRUE(tut->waitQueue.empty());
  ASSERT_TRUE(StepUntilPanelFree());
  Step(3);
  EXPECT_EQ(tut->stepOnScreen(), -1);
  EXPECT_FALSE(tut->isShowNoti());
  EXPECT_EQ((std::vector<std::string>{"0show", "0close"}), Actions());
}

// Steps called in the battle explain what just happened: no deployment action answers them.
TEST_F(TutorialTest, ABattleStepStaysUntilATapAndOutlivesTheEndOfTheBattle) {
  SetState(GameState::HeroesTurn);
  tut->callTutStep(0);  // a deployment step on screen at Fight
  SetState(GameState::BattleTurn);
  tut->callTutStep(2);  // called in the battle: waits behind it
  tut->EndOfLevel();
  EXPECT_EQ(tut->waitQueue.size(), 1u) << "only the deployment step goes";
  ASSERT_TRUE(StepUntilPanelFree());
  Step();
  EXPECT_EQ(tut->stepOnScreen(), 2) << "the battle's step shows once the battle is over";
  tut->EndOfLevel();
  StepSeconds(5);
  EXPECT_EQ(tut->stepOnScreen(), 2) << "it stays until the player taps";
  EXPECT_TRUE(tut->hasMoreToShow());
  TapAnywhere();
  ASSERT_TRUE(StepUntilPanelFree());
  EXPECT_FALSE(tut->hasMoreToShow());
  EXPECT_EQ((std::vector<std::string>{"0show", "0close", "2show", "2close"}), Actions());
}

TEST_F(TutorialTest, LeavingALevelDropsItsStepsAndAStepShowsOnlyOnItsLevel) {
  SetState(GameState::BattleTurn);
  tut->callTutStep(0);  // a battle step: leaving closes it all the same
  tut->callTutStep(2);
  tut->LeaveLevel();
  EXPECT_TRUE(tut->waitQueue.empty());
  ASSERT_TRUE(StepUntilPanelFree());
  Step(3);
  EXPECT_EQ(tut->stepOnScreen(), -1);
  EXPECT_EQ((std::vector<std::string>{"0show", "0close"}), Actions());

  // A step still waiting when another level is chosen is not shown there.
  SetState(GameState::HeroesTurn);
  tut->TutSteps.push_back(MakeStep(0, "four"));
  tut->TutSteps.push_back(MakeStep(0, "five"));
  tut->callTutStep(4);
  tut->callTutStep(5);
  levelPanel()->ChangeLevelSelect(1, false);
  tut->offTutStep(4);
  ASSERT_TRUE(StepUntilPanelFree());
  Step(3);
  EXPECT_EQ(tut->stepOnScreen(), -1);
  EXPECT_TRUE(tut->waitQueue.empty());
  EXPECT_EQ((std::vector<std::string>{"0show", "0close", "4show", "4close"}), Actions());
}

TEST_F(TutorialTest, StepsShowOnlyOnTheirLevelAndOncePerRun) {
  tut->callTutStep(1);  // a level-1 step on level 0
  tut->callTutStep(4);  // no such step
  tut->callTutStep(-1);
  EXPECT_EQ(tut->stepOnScreen(), -1);
  EXPECT_TRUE(tut->doneStep.empty()) << "not marked done";

  levelPanel()->ChangeLevelSelect(1, false);
  tut->callTutStep(1);
  EXPECT_EQ(tut->stepOnScreen(), 1);
  tut->callTutStep(1);
  EXPECT_TRUE(tut->waitQueue.empty());
  tut->offTutStep(1);
  ASSERT_TRUE(StepUntilPanelFree());
  tut->callTutStep(1);
  Step(2);
  EXPECT_EQ(tut->stepOnScreen(), -1) << "once per run";
  EXPECT_EQ((std::vector<std::string>{"1show", "1close"}), Actions());
}

TEST_F(TutorialTest, TheHandWaitsGlidesRestsAndStartsOver) {
  const float scale = Hand()->GetComponentInParent<Canvas>()->scaleFactor();
  const Vec2 from{300, 500}, to{700, 1100};
  HandTutData moving = MakeStep(0, "moving", {CanvasPoint(from), CanvasPoint(to)});
  moving.delayOnPos = 0.5f;
  moving.timeDuration = 0.25f;
  tut->TutSteps[0] = moving;
  tut->callTutStep(0);
  ASSERT_TRUE(Hand()->activeSelf());
  auto near = [&](Vec2 expected, const char* when) {
    Vec2 at = HandAt();
    EXPECT_NEAR(at.x, expected.x * scale, 0.5f) << when;
    EXPECT_NEAR(at.y, expected.y * scale, 0.5f) << when;
  };
  near(from, "shown on the first point");
  StepSeconds(0.25f);
  near(from, "waiting there");
  StepSeconds(0.5f);  // 0.75 s: half-way through the glide
  EXPECT_GT(HandAt().y, from.y * scale + 1);
  EXPECT_LT(HandAt().y, to.y * scale - 1);
  StepSeconds(0.3125f);  // 1.0625 s: resting
  near(to, "resting on the second point");
  StepSeconds(0.3125f);  // 1.375 s: the second cycle's wait
  near(from, "back on the first point");

  tut->offTutStep(0);
  EXPECT_FALSE(Hand()->activeSelf());
  Vec2 left = HandAt();
  StepSeconds(1);
  EXPECT_EQ(HandAt(), left) << "the hand's animation is stopped";
}

TEST_F(TutorialTest, OnePointHoldsTheHandStillAndNoPointShowsNoHand) {
  ASSERT_TRUE(StepUntilPanelFree());
  // A board point: the marker's place plus an offset, through the main camera.
  tut->SetHeroDeployedPosition({2, -1, 0});
  nodeData marker;
  marker.anchor = TutorialManager::kMarkerAnchor;
  marker.pos = {0.5f, 0.25f};
  tut->TutSteps[0] = MakeStep(0, "still", {marker});
  tut->TutSteps[2] = MakeStep(0, "words only");
  tut->callTutStep(0);
  Vec3 expected = engine->mainCamera()->WorldToScreenPoint({2.5f, -0.75f, 0});
  StepSeconds(1);
  EXPECT_NEAR(HandAt().x, expected.x, 0.5f);
  EXPECT_NEAR(HandAt().y, expected.y, 0.5f);
  EXPECT_TRUE(Hand()->activeSelf());

  tut->offTutStep(0);
  ASSERT_TRUE(StepUntilPanelFree());
  tut->callTutStep(2);
  EXPECT_EQ(Text(), "words only");
  Step();
  EXPECT_FALSE(Hand()->activeSelf());
}

// Notices report refusals: only a repeat is dropped, any other waits for the panel.
TEST_F(TutorialTest, ARepeatedNoticeIsDroppedOthersWaitAndEachClosesAfterThreeSeconds) {
  tut->showNoti("A");
  tut->showNoti("A");  // already waiting
  EXPECT_EQ(tut->notiList.size(), 1u);
  EXPECT_FALSE(tut->isShowNoti()) << "a notice shows in the next frame";
  Step();
  EXPECT_TRUE(tut->isShowNoti());
  EXPECT_EQ(Text(), "A");
  const double shownAt = engine->time().time;
  tut->showNoti("A");  // on screen: dropped
  tut->showNoti("B");  // waits
  EXPECT_EQ(tut->notiList, (std::deque<std::string>{"B"}));

  while (tut->textDescriptionAnim->IsOpened() && engine->time().time < shownAt + 5) Step();
  EXPECT_NEAR(engine->time().time - shownAt, TutorialManager::kNoticeSeconds, kDt + 1e-6);
  ASSERT_TRUE(StepUntilPanelFree(0.5f));
  Step();
  EXPECT_EQ(Text(), "B");
  auto notices = Events("notice");
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0]["text"], "A");
  EXPECT_EQ(notices[1]["text"], "B");
}

TEST_F(TutorialTest, ANoticeAskedForUnderAStepShowsWhenTheStepCloses) {
  tut->callTutStep(0);
  StepSeconds(0.5f);
  tut->showNoti("refused");
  StepSeconds(4);  // longer than a notice lasts: it has not started
  EXPECT_EQ(Text(), "zero");
  tut->offTutStep(0);
  ASSERT_TRUE(StepUntilPanelFree());
  Step();
  EXPECT_EQ(Text(), "refused");
  ASSERT_EQ(Events("notice").size(), 1u);
}

TEST_F(TutorialTest, AWaitingNoticeGivesWayToSteps) {
  tut->showNoti("later");
  tut->callTutStep(0);  // the same frame: the step takes the panel, the notice waits
  tut->callTutStep(2);
  Step();
  EXPECT_EQ(Text(), "zero");
  tut->offTutStep(0);
  ASSERT_TRUE(StepUntilPanelFree());
  Step();
  EXPECT_EQ(Text(), "two") << "a waiting step comes before a waiting notice";
  tut->offTutStep(2);
  ASSERT_TRUE(StepUntilPanelFree());
  Step();
  EXPECT_EQ(Text(), "later");
  EXPECT_EQ(Events("notice").size(), 1u);
}

// ---- Authored steps ----

TEST(TutorialSteps, ReadingNamesTheStepAndFieldAtFault) {
  std::vector<HandTutData> steps;
  std::string error;
  ASSERT_TRUE(TutorialManager::ReadSteps(JsonNode::Parse(R"({"steps":[
      {"levelRequire":0,"description":"a"},
      {"levelRequire":2,"description":"b","delayOnPos":0.5,"timeDuration":0.25,"isHandClick":true,
       "listPos":[{"trans":"fight","isCanvas":true,"pos":[1,2]},{"pos":[3,4]}]}]})"),
                                         "t.json", &steps, &error))
      << error;
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_TRUE(steps[0].listPos.empty());
  EXPECT_EQ(steps[0].timeDuration, 1) << "the default rest";
  EXPECT_EQ(steps[1].levelRequire, 2);
  EXPECT_TRUE(steps[1].isHandClick);
  ASSERT_EQ(steps[1].listPos.size(), 2u);
  EXPECT_EQ(steps[1].listPos[0].anchor, "fight");
  EXPECT_TRUE(steps[1].listPos[0].isCanvas);
  EXPECT_EQ(steps[1].listPos[1].pos, (Vec2{3, 4}));

  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {R"([])", "t.json: the root is array, not an object"},
      {R"({"steps":[{"description":"a"}]})", "t.json: step 0: field 'levelRequire': missing or not a whole number"},
      {R"({"steps":[{"levelRequire":0,"description":"a","listPos":[{"pos":[1]}]}]})",
       "t.json: step 0: listPos[0]: field 'pos': not a pair of numbers [x, y]"},
      {R"({"steps":[{"levelRequire":0,"description":"a"},{"levelRequire":0,"descripton":"b"}]})",
       "t.json: step 1: field 'descripton': unknown field"},
      {R"({"steps":[{"levelRequire":0,"description":"a","delayOnPos":"1"}]})",
       "t.json: step 0: field 'delayOnPos': string, not a number"},
  };
  for (const Case& c : cases) {
    steps = {HandTutData{}};
    EXPECT_FALSE(TutorialManager::ReadSteps(JsonNode::Parse(c.text), "t.json", &steps, &error)) << c.text;
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(steps.size(), 1u) << "left as it was";
  }
}

TEST_F(TutorialTest, ShippedStepsTeachTheFirstLevels) {
  ASSERT_TRUE(tut->LoadSteps("steps"));
  const int levels[] = {0, 0, 0, 1, 4, 2, 1, 6, 4, HandTutData::kAnyLevel};
  ASSERT_EQ(tut->TutSteps.size(), std::size(levels));
  for (size_t i = 0; i < std::size(levels); ++i) {
    EXPECT_EQ(tut->TutSteps[i].levelRequire, levels[i]) << i;
    EXPECT_FALSE(tut->TutSteps[i].description.empty()) << i;
    EXPECT_FALSE(tut->TutSteps[i].listPos.empty()) << "every step points somewhere: " << i;
  }
}

// The first level's lesson through the real binary: pull, place, turn, Fight, each step
// closed by the player's action and the next one shown; a hint on the way. The lesson on Fight
// waits while the hero, turned up, would strike nothing, and comes once it faces the goblin.
TEST(TutorialRoad, TheFirstLevelTeachesPullPlaceTurnAndFight) {
  test::StageFile("tutorial-road", 1, "[[0,0,0],[0,1,0],[0,0,-3]]");
  auto r = test::RunScript(
      "wait 1.5\nclick play\nwait 0.5\nclick hint\nwait 1.2\n"
      "pull 1\ndrop 1 1\nwait 1.7\ntap 1 1\nwait 2\nlayout\ntap 1 1\ntap 1 1\ntap 1 1\nwait 0.5\nlayout\n"
      "click hint\nfight\nwait 0.5\n",
      "", "tutorial-road");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  std::vector<std::string> actions;
  for (auto& e : r.Of("tutorial")) actions.push_back(std::to_string(e["step"].get<int>()) + e["action"].get<std::string>());
  EXPECT_EQ((std::vector<std::string>{"0show", "0close", "2show", "2close", "1show", "1close"}), actions)
      << r.traceText;
  auto layouts = r.Of("layout");
  ASSERT_EQ(layouts.size(), 2u);
  EXPECT_TRUE(layouts[0]["panel"].is_null()) << "facing up, the hero strikes nothing: " << layouts[0]["panel"].dump();
  ASSERT_TRUE(layouts[1]["panel"].is_object());
  EXPECT_EQ(layouts[1]["panel"]["text"], "Ready? Press FIGHT! Heroes strike in the order you placed them.");
  auto hints = r.Of("hint");
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0]["cell"], nlohmann::json::parse("[1,1]"));
  EXPECT_EQ(hints[0]["hero"], 1);
  // The second hint's refusal came while step 1 held the panel, and Fight came before the
  // panel was free: the refusal no longer applies and is dropped.
  EXPECT_TRUE(r.Of("notice").empty()) << r.traceText;
  EXPECT_TRUE(r.UnexpectedErrors().empty()) << "every step's points were found: " << r.traceText;
}

}  // namespace
}  // namespace gg
