// The state holder's animations and end actions, and the animation driver's one-shot
// actions, on a live model playing the fixture skeleton.
#include "UnitFixture.h"

namespace gg::test {
namespace {

// Each test drives one unit with a live model, either through its state holder or directly through
// the animation driver below it. The tests then step time and compare what plays, which actions
// ran and which states were recorded.
struct CharacterStateTest : UnitFixture {
  BaseUnit* unit = nullptr;
  CharacterStateController* state = nullptr;
  SpineAnimationController* driver = nullptr;
  void SetUp() override {
    UnitFixture::SetUp();
    unit = MakeUnit<BaseUnit>(Info(Faction::Citizen));
    state = unit->stateController.get();
    driver = Driver(unit);
  }
};

TEST_F(CharacterStateTest, EachStatePlaysItsAnimationAndKeepsOrReplacesTheEndAction) {
  struct Case {
    CharacterState state;
    const char* plays;   // "" = what played before goes on
    bool endReplaced;    // the pending end action gives way to the given one
  };
  const Case cases[] = {
      {CharacterState::Idle, "idle", false},  {CharacterState::Idle2, "idle2", true},
      {CharacterState::Die, "die", true},     {CharacterState::Hurt, "hurt", true},
      {CharacterState::Stun, "stun", false},  {CharacterState::Move, "", false},
      {CharacterState::Attack, "", false},    {CharacterState::Transform, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CharacterStateName(c.state));
    // "long" gives each case a known animation and a pending end action to start from, whatever
    // the case before left behind.
    driver->Play("long", false);
    int pending = 0, given = 0;
    driver->SetEndEvent([&] { ++pending; });
    state->SetState(c.state, Action{}, [&] { ++given; });
    EXPECT_EQ(state->CurrentState(), c.state);
    EXPECT_EQ(Playing(unit), *c.plays ? c.plays : "long");
    // "long" lasts 2 s, so even where it plays on undisturbed it has completed by now. Idle and
    // Stun change the animation but keep the pending action, which then runs when the new
    // animation completes.
    StepSeconds(2.125f);
    EXPECT_EQ(pending, c.endReplaced ? 0 : 1);
    EXPECT_EQ(given, c.endReplaced ? 1 : 0);
  }
}

TEST_F(CharacterStateTest, DieCutsOffHurtAndOnlyItsOwnEndActionRuns) {
  int a = 0, b = 0;
  state->SetState(CharacterState::Hurt, Action{}, [&] { ++a; });
  Step(4);  // "hurt" is half-way
  state->SetState(CharacterState::Die, Action{}, [&] { ++b; });
  // "hurt" lasts 0.25 s and would have ended by now had it gone on, so its action running late
  // would show in the count of a.
  StepSeconds(0.375f);
  EXPECT_EQ(b, 0) << "die has not completed yet";
  StepSeconds(0.25f);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(state->CurrentState(), CharacterState::Die);
  // Hurt is recorded although it was cut short.
  EXPECT_EQ(States(unit), (std::vector<std::string>{"Hurt", "Die"}));
}

TEST_F(CharacterStateTest, StunDuringARunningSkillEndsTheSkillWhenStunCompletes) {
  int done = 0;
  SkillEvents events;
  int strikes = 0;
  events["skill1"] = [&] { ++strikes; };
  // The end action given here must outlive the skill animation: it stays pending when Stun takes
  // over and runs when "stun" completes.
  state->SetState(CharacterState::Skill, events, [&] {
    ++done;
    EXPECT_EQ(state->CurrentState(), CharacterState::Idle) << "idle before the caller's end action";
  });
  Step(4);  // before "skill1" fires
  // Both actions are empty, so Stun brings no end action of its own to replace the one from the
  // skill.
  state->SetState(CharacterState::Stun, Action{}, Action{});
  EXPECT_EQ(Playing(unit), "stun");
  StepSeconds(0.125f);
  EXPECT_EQ(done, 0);
  // 0.375 s after the stun began its animation has completed, which sets Idle first and then calls
  // the skill's end action.
  StepSeconds(0.25f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(strikes, 0) << "the cut-off skill never reached its event";
  EXPECT_TRUE(driver->HasEvent("skill1")) << "an unfired action stays registered";
  EXPECT_EQ(Playing(unit), "idle");
  EXPECT_EQ(States(unit), (std::vector<std::string>{"Skill", "Stun", "Idle"}));
}

TEST_F(CharacterStateTest, SetLayerForUnitSetsTheModelsLayerThenOrder) {
  unit->SetLayer("UI", 1);
  auto* sk = unit->stateController->gameObject()->GetComponent<SkeletonAnimation>();
  EXPECT_EQ(sk->sortingLayerName, "UI");
  EXPECT_EQ(sk->sortingOrder, 1);
  // The driver must report the same layer and order that the model component holds.
  EXPECT_EQ(driver->SortingLayer(), "UI");
  EXPECT_EQ(driver->LayerOrder(), 1);
}

TEST_F(CharacterStateTest, ModelSetUpPlaysIdleOnTheUnitLayer) {
  auto* sk = unit->stateController->gameObject()->GetComponent<SkeletonAnimation>();
  EXPECT_EQ(sk->skeletonDataName, "fixture");
  EXPECT_EQ(sk->sortingLayerName, "Unit");
  EXPECT_EQ(Playing(unit), "idle");
  // CheckAnim tells whether the skeleton has an animation of that name, whether or not it is
  // playing.
  EXPECT_TRUE(driver->CheckAnim("outro"));
  EXPECT_FALSE(driver->CheckAnim("dance"));
}

// ---- The driver's one-shot actions ----

TEST_F(CharacterStateTest, EventActionRunsOnceAtItsFirstFiring) {
  int spawns = 0;
  driver->SetEvent("spawn", [&] { ++spawns; });
  driver->Play("skill_twice", false);
  StepSeconds(0.5f);
  // The action is taken off as it runs, so later firings of the same event find nothing to call.
  EXPECT_EQ(spawns, 1);
  EXPECT_FALSE(driver->HasEvent("spawn"));
}

TEST_F(CharacterStateTest, LoopingAnimationRunsItsEndActionAtTheFirstLoopOnly) {
  int ends = 0;
  driver->Play("idle", true);
  driver->SetEndEvent([&] { ++ends; });
  StepSeconds(1.0f);
  Step();
  EXPECT_EQ(ends, 1);
  // Two more seconds hold at least one further loop, and the count must not move.
  StepSeconds(2.0f);
  EXPECT_EQ(ends, 1);
}

TEST_F(CharacterStateTest, EndActionRegisteredByAnEndActionWaitsForTheNextCompletion) {
  std::vector<std::string> order;
  driver->Play("outro", false);
  driver->SetEndEvent([&] {
    order.push_back("first");
    // Registered while the driver is still handling the completion of "outro". It must be neither
    // run nor cleared by that same completion, but wait for the end of "hurt".
    driver->SetEndEvent([&] { order.push_back("second"); });
    driver->Play("hurt", false);
  });
  StepSeconds(0.25f);
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"first"}));
  StepSeconds(0.25f);
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(CharacterStateTest, StartActionRunsOnceAtTheNextStart) {
  int starts = 0;
  driver->SetStartEvent([&] { ++starts; });
  driver->Play("outro", false);
  Step();
  // The action was used up by "outro", so this second start runs nothing.
  driver->Play("hurt", false);
  Step();
  EXPECT_EQ(starts, 1);
}

TEST_F(CharacterStateTest, TimedPlaySpeedsUpAShorterRunAndTheSpeedReturnsAtCompletion) {
  auto* sk = unit->stateController->gameObject()->GetComponent<SkeletonAnimation>();
  driver->Play("long", 0.5f, false);
  // The 2 s of "long" have to fit into 0.5 s, so the speed is 2 / 0.5 = 4.
  EXPECT_FLOAT_EQ(sk->TimeScale(), 4);
  StepSeconds(0.5f);
  Step();
  EXPECT_FLOAT_EQ(sk->TimeScale(), 1);
  driver->Play("hurt", 0.25f, false);
  EXPECT_FLOAT_EQ(sk->TimeScale(), 1) << "a delay as long as the animation leaves the speed";
  // A longer delay does not slow the animation down: 0.25 s in 1 s would give a speed of 0.25, but
  // it stays at 1.
  driver->Play("hurt", 1.0f, false);
  EXPECT_FLOAT_EQ(sk->TimeScale(), 1);
}

TEST_F(CharacterStateTest, PauseHoldsTheAnimationAndResumeGoesOn) {
  int ends = 0;
  driver->Play("outro", false);
  driver->SetEndEvent([&] { ++ends; });
  driver->Pause();
  // Four times the 0.25 s that "outro" needs at most, so the end action would have run if time
  // still counted.
  StepSeconds(1.0f);
  EXPECT_EQ(ends, 0);
  driver->Resume();
  StepSeconds(0.25f);
  Step();
  EXPECT_EQ(ends, 1);
}

TEST_F(CharacterStateTest, ResetAllEventForgetsEveryAction) {
  int runs = 0;
  driver->SetEvent("spawn", [&] { ++runs; });
  driver->SetStartEvent([&] { ++runs; });
  driver->SetEndEvent([&] { ++runs; });
  // Event, start and end actions are all pending here, and one call must drop the three kinds
  // together.
  driver->ResetAllEvent();
  driver->Play("skill", false);
  // Playing "skill" past its end gives a start and a completion that could have set off an action
  // left behind.
  StepSeconds(0.75f);
  EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace gg::test
