// The battle turn (heroes in deployment order, stunned ones passed over, then the end
// panel), the victory rules in their order, and clearing a level's units.
#include "UnitFixture.h"

#include "frame/GameManager.h"
#include "skills/HeroSkillBase.h"
#include "units/UnitManager.h"

namespace gg::test {
namespace {

// A skill script whose strike hits the units it is given and notes who acted.
struct StrikeScript : ComponentT<StrikeScript, HeroSkillBase> {
  // Checked one by one at the strike, so a unit that has gone by then is passed over.
  std::vector<Ref<BaseUnit>> targets;
  // Shared by all heroes of a test, so it shows the order in which they acted; null means nothing
  // is noted.
  std::vector<int>* acted = nullptr;
  void ShowVFXSkill(SkillEvents& events) override {
    // This only registers the strike. It runs when the skill animation reaches its "skill1" event,
    // so a hero stopped before that neither hits nor is noted.
    AddSkillEvent(events, "skill1", [this] {
      if (acted) acted->push_back(GetComponent<BaseUnit>()->uid);
      for (auto& t : targets)
        if (t) t->GetHit(1, {}, {});
    });
  }
};

// The fixture joins by hand the parts a battle needs: the unit manager gets the game state and the
// play events, and the menu listens to those events and counts the end panels. Heroes, enemies and
// villagers are then added straight to the manager's lists, without any deployment.
struct BattleTest : UnitFixture {
  GameManager* game = nullptr;
  UnitManager* units = nullptr;
  FakeBar* menu = nullptr;
  std::vector<int> acted;

  void SetUp() override {
    UnitFixture::SetUp();
    game = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    units = engine.CreateObject("UnitManager")->AddComponent<UnitManager>();
    units->state = game;
    menu = engine.CreateObject("Menu")->AddComponent<FakeBar>();
    auto* events = engine.CreateObject("PlayEvents")->AddComponent<PlayEvents>();
    units->events = events;
    menu->Join(*events, *units);
    // A fight starts from this state. Once it has ended in GameOver, a test must set the state
    // back before it can fight again.
    game->GameState = GameState::HeroesTurn;
  }
  // Heroes act in the order of these calls, since each is added at the end of the list. The roster
  // is the hero's own way back to the manager.
  BaseHero* Hero() {
    BaseHero* h = MakeUnit<BaseHero>(Info(Faction::Hero));
    h->gameObject()->AddComponent<StrikeScript>()->acted = &acted;
    h->roster = units;
    units->_heroesUnits.push_back(h);
    return h;
  }
  static StrikeScript* Script(BaseHero* h) { return h->GetComponent<StrikeScript>(); }
  BaseEnemy* Enemy(int hp) {
    BaseEnemy* e = MakeUnit<BaseEnemy>(Info(Faction::Enemy, -3, hp));
    units->enemiesUnits.push_back(e);
    return e;
  }
  // One hit point, so a single strike kills a villager.
  BaseUnit* Citizen() {
    BaseUnit* c = MakeUnit<BaseUnit>(Info(Faction::Citizen, 1, 1));
    units->citizenUnits.push_back(c);
    return c;
  }
  // Asks the manager for a fresh verdict and returns its reason; the result itself is wanted by
  // some callers only.
  std::string Verdict(bool* won = nullptr) {
    std::string reason;
    bool w = units->checkVictory(reason);
    if (won) *won = w;
    return reason;
  }
};

TEST_F(BattleTest, HeroesActInOrderPassingOverAStunnedOneThenTheLevelEnds) {
  BaseHero* first = Hero();
  BaseHero* second = Hero();
  BaseHero* third = Hero();
  // The first hero strikes the second, which is therefore stunned just when its turn would come.
  Script(first)->targets = {second};
  units->ChangeToSkillOf1(0);
  EXPECT_EQ(game->GameState, GameState::BattleTurn);
  StepSeconds(0.5f);
  Step(2);
  EXPECT_EQ(second->CurrentState(), CharacterState::Stun);
  EXPECT_EQ(acted, (std::vector<int>{first->uid}));
  EXPECT_EQ(third->CurrentState(), CharacterState::Skill) << "the third starts as the first ends";
  EXPECT_EQ(menu->endPanels, 0);
  StepSeconds(0.5f);
  Step(2);
  // The second hero's uid is missing: a stunned hero loses its turn and is not called later in the
  // same fight.
  EXPECT_EQ(acted, (std::vector<int>{first->uid, third->uid}));
  EXPECT_EQ(game->GameState, GameState::GameOver);
  EXPECT_EQ(menu->endPanels, 1);
}

TEST_F(BattleTest, SecondFightPressAndLateContinuationsDoNothing) {
  BaseHero* hero = Hero();
  units->ChangeToSkillOf1(0);
  // The first press has already started the hero's skill; a second start would put its uid in the
  // list twice.
  units->ChangeToSkillOf1(0);
  StepSeconds(1.0f);
  EXPECT_EQ(acted, (std::vector<int>{hero->uid}));
  EXPECT_EQ(menu->endPanels, 1);
  // Index 1 lies past the only hero, which normally ends the fight, and index 0 would start it
  // again. After GameOver neither may do anything, so the panel count stays at 1.
  units->ChangeToSkillOf1(1);
  units->ChangeToSkillOf1(0);
  EXPECT_EQ(menu->endPanels, 1);
  EXPECT_EQ(game->GameState, GameState::GameOver);
}

TEST_F(BattleTest, FightWithoutHeroesEndsAtOnceAndAGoneHeroIsSkipped) {
  // With no heroes, index 0 is already past the end, so the panel comes without a single frame
  // running.
  units->ChangeToSkillOf1(0);
  EXPECT_EQ(game->GameState, GameState::GameOver);
  EXPECT_EQ(menu->endPanels, 1);

  game->GameState = GameState::HeroesTurn;
  BaseHero* gone = Hero();
  BaseHero* stays = Hero();
  engine.DestroyImmediate(gone->gameObject());
  units->ChangeToSkillOf1(0);
  EXPECT_EQ(stays->CurrentState(), CharacterState::Skill);
}

// The units are handed what they work with; one not handed is named where it is missed.
TEST_F(BattleTest, MissingCollaboratorsAreNamedAndNothingHappens) {
  auto errors = [this] {
    std::vector<std::string> out;
    for (const auto& ev : engine.trace().kept())
      if (ev["ev"] == "log" && ev["level"] == "error") out.push_back(ev["text"].get<std::string>());
    return out;
  };
  BaseHero* hero = Hero();
  // The missing state is noticed before any hero is touched, so the hero stays idle.
  units->state = nullptr;
  units->ChangeToSkillOf1(0);
  EXPECT_EQ(hero->CurrentState(), CharacterState::Idle);
  hero->roster = nullptr;
  hero->GetHit(1, {}, {});
  // The whole list is compared, so each missing part must be reported exactly once, in this order,
  // with no other error.
  EXPECT_EQ(errors(), (std::vector<std::string>{"GameManager == null (UnitManager.state)",
                                                "UnitManager == null (BaseUnit.roster)"}));
}

TEST_F(BattleTest, VictoryRulesApplyInTheirOrder) {
  struct Case {
    const char* name;
    std::vector<int> enemyHits;  // strikes taken by each enemy of 2 hit points
    bool citizenStruck;
    bool won;
    const char* reason;
  };
  // With 2 hit points, one strike leaves an enemy 1 and two kill it. The {0} row has both a living
  // enemy and a dead villager, and the villager's reason must win. In the {3} row the third strike
  // lands on an enemy already at zero.
  const Case cases[] = {
      {"enemy left with a point", {1}, false, false, "Not all enemy defeated!"},
      {"all dead but a villager", {2, 2}, true, false, "Don't kill villager!"},
      {"villager rule comes first", {0}, true, false, "Don't kill villager!"},
      {"all dead, villagers alive", {2, 2}, false, true, "All enemies have been defeated!"},
      {"struck past zero while dying", {3}, false, true, "All enemies have been defeated!"},
      {"no enemies at all", {}, false, true, "All enemies have been defeated!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases share one engine, so units of the case before are removed, and a frame runs before new
    // ones are added.
    units->DeleteUnits();
    Step();
    for (int hits : c.enemyHits) {
      BaseEnemy* e = Enemy(2);
      // All strikes land within one frame, so a third one meets an enemy that is still dying.
      for (int i = 0; i < hits; ++i) e->GetHit(1, {}, {});
    }
    BaseUnit* villager = Citizen();
    if (c.citizenStruck) villager->GetHit(1, {}, {});
    // Long enough for the dying units to finish their animation before the verdict is asked for.
    StepSeconds(0.75f);
    bool won = false;
    EXPECT_EQ(Verdict(&won), c.reason);
    EXPECT_EQ(won, c.won);
    auto verdicts = Events("victory");
    ASSERT_FALSE(verdicts.empty());
    // Verdicts of earlier cases are in the same trace, so only the last one belongs to this case.
    EXPECT_EQ(verdicts.back()["won"], c.won);
    EXPECT_EQ(verdicts.back()["reason"], c.reason);
  }
}

TEST_F(BattleTest, DeleteUnitsClearsEveryListAndObject) {
  BaseHero* hero = Hero();
  BaseEnemy* enemy = Enemy(1);
  BaseUnit* villager = Citizen();
  enemy->GetHit(1, {}, {});
  StepSeconds(0.75f);  // the dead enemy is hidden, still listed
  // These references test false once their object is gone, which a plain pointer could not tell
  // after the deletion.
  ObjRef objects[] = {hero->gameObject(), enemy->gameObject(), villager->gameObject()};
  units->DeleteUnits();
  Step();
  EXPECT_TRUE(units->heroesUnits().empty());
  EXPECT_TRUE(units->enemiesUnits.empty());
  EXPECT_TRUE(units->citizenUnits.empty());
  for (const ObjRef& o : objects) EXPECT_FALSE(o);
  // One event for each unit: the enemy that had already died is counted once, like the others.
  EXPECT_EQ(Events("removed").size(), 3u);
}

}  // namespace
}  // namespace gg::test
