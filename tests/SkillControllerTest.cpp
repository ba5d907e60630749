// The skill sequence (skill animation, optional closing animation, idle, end action) and the
// reading of a skill's directions from its pattern text.
#include "UnitFixture.h"

namespace gg::test {
namespace {

// Follows a hero's skill from its start to its end action, and checks how a pattern text becomes
// directions. Hero makes a unit whose skill names a start animation and, if given, a closing one;
// StartAtk or a state change sets it going, and stepping time lets the animation driver fire
// events and finish loops. The tests count on \"skill\" lasting 0.5 s and one loop of \"outro\"
// 0.25 s. A skill in progress holds the unit in the Skill state, which blocks other changes such
// as Stun until the sequence is over.
struct SkillControllerTest : UnitFixture {
  BaseHero* Hero(const std::string& startAnim, const std::string& endAnim = "") {
    auto info = Info(Faction::Hero);
    info->skillOfChar.startSkillAnim = startAnim;
    info->skillOfChar.endSkillAnim = endAnim;
    return MakeUnit<BaseHero>(info);
  }
};

TEST_F(SkillControllerTest, WithoutClosingAnimationTheUnitIsIdleWhenTheEndActionRuns) {
  BaseHero* hero = Hero("skill");
  const double startedAt = engine.time().time;
  double endedAt = -1;
  // Starts as Skill, so that Idle can only have come from the end action itself.
  CharacterState stateAtEnd = CharacterState::Skill;
  hero->StartAtk([&] {
    endedAt = engine.time().time;
    stateAtEnd = hero->CurrentState();
  });
  EXPECT_EQ(hero->CurrentState(), CharacterState::Skill);
  StepSeconds(0.5f);
  // One frame more than the animation's length, since its end may be noticed a frame late; the
  // upper bound below allows two.
  Step();
  EXPECT_EQ(stateAtEnd, CharacterState::Idle);
  EXPECT_GE(endedAt - startedAt, 0.5) << "ends with the skill animation";
  EXPECT_LE(endedAt - startedAt, 0.5 + 2 * kDt);
  EXPECT_EQ(Playing(hero), "idle");
  EXPECT_TRUE(hero->skillController->isEnding());
}

TEST_F(SkillControllerTest, ClosingAnimationPlaysOneLoopBeforeTheEnd) {
  BaseHero* hero = Hero("skill", "outro");
  int ends = 0;
  hero->StartAtk([&] { ++ends; });
  StepSeconds(0.5f);
  Step();
  // The start animation is over, but the end action and the idle state wait for the closing one:
  // 0.5 s + 0.25 s = 0.75 s in all.
  EXPECT_EQ(Playing(hero), "outro");
  EXPECT_EQ(ends, 0);
  EXPECT_EQ(hero->CurrentState(), CharacterState::Skill);
  StepSeconds(0.25f);
  Step();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(hero->CurrentState(), CharacterState::Idle);
  StepSeconds(1.0f);
  EXPECT_EQ(ends, 1) << "only the first loop of the closing animation counts";
}

TEST_F(SkillControllerTest, EventsRunTheirActionsInAnimationOrder) {
  for (const char* anim : {"skill", "skill_rev"}) {
    SCOPED_TRACE(anim);
    BaseHero* hero = Hero(anim);
    std::vector<std::string> ran;
    SkillEvents events;
    events["spawn"] = [&] { ran.push_back("spawn"); };
    events["skill1"] = [&] { ran.push_back("skill1"); };
    // The actions are looked up by event name when the animation reaches the event, so the order
    // in which they were added has no effect.
    hero->ChangeStateWithActions(CharacterState::Skill, events, Action{});
    StepSeconds(0.5f);
    EXPECT_EQ(ran, std::string(anim) == "skill" ? (std::vector<std::string>{"spawn", "skill1"})
                                                : (std::vector<std::string>{"skill1", "spawn"}));
  }
}

TEST_F(SkillControllerTest, SingleActionStartRegistersOnlySkill1) {
  BaseHero* hero = Hero("skill");
  int runs = 0;
  // The overload with a single action files it under \"skill1\"; the animation's \"spawn\" then
  // passes with nothing to run.
  hero->ChangeState(CharacterState::Skill, [&] { ++runs; }, Action{});
  EXPECT_TRUE(Driver(hero)->HasEvent("skill1"));
  EXPECT_FALSE(Driver(hero)->HasEvent("spawn"));
  StepSeconds(0.5f);
  EXPECT_EQ(runs, 1);
}

TEST_F(SkillControllerTest, CheckCanChangeStateAllowsDieAlwaysAndOthersOnlyBetweenSkills) {
  BaseHero* hero = Hero("skill");
  SkillController* skill = hero->skillController.get();
  EXPECT_FALSE(skill->CheckCanChangeState(CharacterState::Hurt)) << "set-up starts a skill's life";
  hero->StartAtk({});
  EXPECT_FALSE(skill->CheckCanChangeState(CharacterState::Stun));
  EXPECT_TRUE(skill->CheckCanChangeState(CharacterState::Die));
  // Past the 0.5 s animation, so the skill has ended and the gate is open again.
  StepSeconds(0.75f);
  EXPECT_TRUE(skill->CheckCanChangeState(CharacterState::Stun));
}

TEST_F(SkillControllerTest, WithoutADriverASkillStartIsIgnored) {
  auto info = Info(Faction::Hero);
  // Built by hand to leave the animation driver off the model.
  GameObject* root = engine.CreateObject("bare");
  auto* hero = root->AddComponent<BaseHero>();
  GameObject* model = engine.CreateObject("Model", root);
  hero->stateController = model->AddComponent<CharacterStateController>();
  hero->skillController = model->AddComponent<SkillController>();
  hero->SetInfo(info);
  int ends = 0;
  hero->StartAtk([&] { ++ends; });
  StepSeconds(1.0f);
  // The start is dropped whole, end action included, so a caller cannot rely on being called back.
  EXPECT_EQ(ends, 0);
}

TEST_F(SkillControllerTest, PatternTextGivesTheDirections) {
  struct Case {
    const char* pattern;
    bool canTurn;
    size_t directions;
    std::vector<size_t> cells;
    bool turnFlagTaken;  // isCanChangeDir follows the skill, else stays true
    bool logged;
  };
  // Empty text means no directions and is no error. Text that breaks off is logged and gives none.
  // In the last row the bad cell \"x\" costs just its own direction: the first one stays with 2
  // cells, and the error is still logged.
  const Case cases[] = {
      {"[[[1,0],[2,0]],[[0,1]]]", false, 2, {2, 1}, true, false},
      {"[[[1,0]]]", true, 1, {1}, true, false},
      {"", false, 0, {}, false, false},
      {"[[[1,0]],", false, 0, {}, false, true},
      {"[[[1,0],[2,0]],[[0,1],\"x\"]]", false, 1, {2}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    auto info = Info(Faction::Hero);
    info->skillOfChar.fakeJson = c.pattern;
    info->skillOfChar.canChangeDirection = c.canTurn;
    info->skillOfChar.isObstacle = false;
    // The pattern is read while MakeUnit sets the hero up, so the log of the previous case has to
    // go first.
    engine.trace().ClearKept();
    BaseHero* hero = MakeUnit<BaseHero>(info);
    const auto& dirs = hero->skillController->_skillDir;
    // Stops the test on a wrong count, which keeps c.cells[i] below within range.
    ASSERT_EQ(dirs.size(), c.directions);
    for (size_t i = 0; i < dirs.size(); ++i) {
      EXPECT_EQ(dirs[i]._skillGrid.size(), c.cells[i]);
      EXPECT_FALSE(dirs[i].isObstacle) << "the skill's obstacle flag";
    }
    // Where no pattern was taken, the skill's false is ignored and the flag keeps its initial
    // true.
    EXPECT_EQ(hero->skillController->isCanChangeDir(), c.turnFlagTaken ? c.canTurn : true);
    bool logged = false;
    for (const auto& line : Events("log")) logged |= line["text"].get<std::string>().rfind("Parse JSON error ", 0) == 0;
    EXPECT_EQ(logged, c.logged);
  }
}

}  // namespace
}  // namespace gg::test
