// Units and hit points: strikes on enemies (hearts, hurt, death, freeing the cell), on
// heroes (stun), skill starts from states other than Idle, the heart row layout, the
// direction members, and the unit trace events.
#include "UnitFixture.h"

#include "board/GrassTile.h"

namespace gg::test {
namespace {

// Adds the pieces that these tests share: a cell on the board, an enemy standing on it, and a way
// to read its hearts.
struct UnitsTest : UnitFixture {
  // Rows count downwards while the world's y grows upwards, hence the minus: column 3, row 2 lies
  // at (3, -2).
  Tile* Cell(float c, float r) {
    GameObject* o = engine.CreateObject("cell");
    o->transform()->SetPosition({c, -r, 0});
    return o->AddComponent<GrassTile>();
  }
  BaseEnemy* Enemy(int hp, Tile* at) {
    BaseEnemy* e = MakeUnit<BaseEnemy>(Info(Faction::Enemy, -3, hp));
    // SetUnit links the two: it moves the enemy to the cell and makes it the cell's OccupiedUnit,
    // which the death tests expect to be cleared.
    at->SetUnit(e);
    return e;
  }
  // Filled parts of the hearts, left to right.
  static std::vector<bool> Hearts(BaseEnemy* e) {
    std::vector<bool> out;
    // Each child of the row is one heart, and its first child is the filled part that is switched
    // off when the heart is lost. The order of the children is the order on screen.
    for (GameObject* heart : e->heartManager->gameObject()->children())
      out.push_back(heart->children().front()->activeSelf());
    return out;
  }
};

TEST_F(UnitsTest, EnemyLosesHeartsFromTheRightHurtsThenDiesAndFreesItsCell) {
  Tile* cell = Cell(3, 2);
  BaseEnemy* enemy = Enemy(3, cell);
  EXPECT_EQ(enemy->transform()->position().y, -2.2f) << "units stand 0.2 below the cell's centre";
  EXPECT_EQ(Hearts(enemy), (std::vector<bool>{true, true, true}));

  enemy->GetHit(1, {}, {});
  EXPECT_EQ(Hearts(enemy), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(enemy->CurrentState(), CharacterState::Hurt);
  // The extra frame after the quarter second leaves room for the change back to Idle once hurt has
  // finished.
  StepSeconds(0.25f);
  Step();
  EXPECT_EQ(enemy->CurrentState(), CharacterState::Idle);

  // Only one frame passes before the third strike, so the enemy is still Hurt when it dies. The
  // list at the end therefore has no Idle between the second Hurt and Die.
  enemy->GetHit(1, {}, {});
  Step();
  enemy->GetHit(1, {}, {});
  EXPECT_EQ(Hearts(enemy), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(enemy->CurrentState(), CharacterState::Die);
  EXPECT_TRUE(enemy->gameObject()->activeSelf()) << "visible until die completes";
  StepSeconds(0.5f);
  Step();
  EXPECT_FALSE(enemy->gameObject()->activeSelf());
  EXPECT_EQ(cell->OccupiedUnit.get(), nullptr);
  EXPECT_EQ(States(enemy), (std::vector<std::string>{"Hurt", "Idle", "Hurt", "Die"}));
}

TEST_F(UnitsTest, EnemyStruckAgainWhileDyingRestartsDieAndStillVanishes) {
  Tile* cell = Cell(0, 0);
  BaseEnemy* enemy = Enemy(1, cell);
  enemy->GetHit(1, {}, {});
  StepSeconds(0.25f);
  enemy->GetHit(1, {}, {});
  // 1 - 1 - 1: hit points are not held at 0, so code that tests for death must allow for negative
  // values.
  EXPECT_EQ(enemy->hpController->currentValue, -1);
  // Now 0.625 s after the first strike but only 0.375 s after the second. Die lasts no more than
  // half a second, so the enemy would be gone had it not started over.
  StepSeconds(0.375f);
  EXPECT_TRUE(enemy->gameObject()->activeSelf()) << "die started over";
  StepSeconds(0.25f);
  EXPECT_FALSE(enemy->gameObject()->activeSelf());
  EXPECT_EQ(cell->OccupiedUnit.get(), nullptr);
  EXPECT_EQ(enemy->CurrentState(), CharacterState::Die);
}

TEST_F(UnitsTest, StruckHeroIsStunnedKeepsItsHitPointsAndSkipsItsSkill) {
  auto* hero = MakeUnit<BaseHero>(Info(Faction::Hero, 1, 2));
  hero->GetHit(1, {}, {});
  EXPECT_EQ(hero->CurrentState(), CharacterState::Stun);
  EXPECT_EQ(hero->hpController->currentValue, 2);
  EXPECT_TRUE(hero->stunEffect->activeSelf());
  StepSeconds(1.0f);
  EXPECT_EQ(hero->CurrentState(), CharacterState::Stun) << "stun is final outside a skill";
  int done = 0;
  // The callback must still run although no skill plays, or whoever waits for the end of the
  // attack would wait for ever.
  hero->StartAtk([&] { ++done; });
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Playing(hero), "stun");
}

TEST_F(UnitsTest, OnlyAnIdleUnitStartsItsSkill) {
  for (CharacterState s : {CharacterState::Idle2, CharacterState::Hurt, CharacterState::Die, CharacterState::Skill,
                           CharacterState::Stun}) {
    SCOPED_TRACE(CharacterStateName(s));
    auto* hero = MakeUnit<BaseHero>(Info(Faction::Hero));
    // Puts the hero straight into the state, without the strike or skill that normally leads
    // there. No frame is run afterwards, so done can only come from StartAtk itself.
    hero->ChangeState(s);
    int done = 0;
    hero->StartAtk([&] { ++done; });
    EXPECT_EQ(done, 1) << "runs at once";
    EXPECT_EQ(hero->CurrentState(), s);
  }
}

TEST_F(UnitsTest, SurvivingUnitOfAnyKindHurtsOnceAndReturnsToIdle) {
  auto* citizen = MakeUnit<BaseUnit>(Info(Faction::Citizen, 1, 2));
  citizen->GetHit(1, {}, {});
  EXPECT_EQ(Playing(citizen), "hurt");
  StepSeconds(0.25f);
  Step();
  EXPECT_EQ(citizen->CurrentState(), CharacterState::Idle);
  EXPECT_EQ(citizen->hpController->currentValue, 1);
}

TEST_F(UnitsTest, HeartRowIsCentredWithItsGapsAndUprightUnderAMirroredParent) {
  GameObject* parent = engine.CreateObject("enemy");
  GameObject* row = engine.CreateObject("row", parent);
  row->AddComponent<SpriteRenderer>();
  auto* fitter = row->AddComponent<SpriteContentSizeFitter>();
  fitter->spaceX = 0.1f;
  std::vector<SpriteRenderer*> hearts;
  for (int i = 0; i < 3; ++i) {
    auto* r = engine.CreateObject("heart", row)->AddComponent<SpriteRenderer>();
    r->sprite = Sprite{"heart", 100, 100, 100};
    hearts.push_back(r);
  }
  // Mirrored before ResetSize, because that call also sets the row's own scale to undo the
  // parent's.
  parent->transform()->SetLocalScale({-1, 1, 1});
  fitter->ResetSize();
  auto* frame = row->GetComponent<SpriteRenderer>();
  // Three hearts one unit wide and two gaps: 3 + 2 * 0.1 = 3.2.
  EXPECT_FLOAT_EQ(frame->size.x, 3.2f);
  EXPECT_FLOAT_EQ(frame->size.y, 1.0f);
  EXPECT_EQ(frame->drawMode, SpriteRenderer::DrawMode::Tiled);
  EXPECT_EQ(frame->color.a, 0) << "the frame itself is invisible";
  // The row runs from -1.6 to 1.6, so the first centre is at -1.6 + 0.5 = -1.1, and each next one
  // is 1.1 further.
  EXPECT_NEAR(hearts[0]->transform()->localPosition().x, -1.1f, 1e-5);
  EXPECT_NEAR(hearts[1]->transform()->localPosition().x, 0.0f, 1e-5);
  EXPECT_NEAR(hearts[2]->transform()->localPosition().x, 1.1f, 1e-5);
  EXPECT_EQ(row->transform()->localScale().x, -1) << "cancels the mirrored parent";

  hearts[1]->gameObject()->SetActive(false);
  // With this set, the switched-off heart takes up no room: 2 + 0.1 = 2.1 wide, and the last
  // centre is at 1.05 - 0.5 = 0.55.
  fitter->onlyEnable = true;
  fitter->ResetSize();
  EXPECT_FLOAT_EQ(frame->size.x, 2.1f);
  EXPECT_NEAR(hearts[2]->transform()->localPosition().x, 0.55f, 1e-5);
}

TEST_F(UnitsTest, EnemyIsMirroredAtRandomWithItsHeartsReadingUpright) {
  int mirrored = 0;
  for (int i = 0; i < 20; ++i) {
    BaseEnemy* e = MakeUnit<BaseEnemy>(Info(Faction::Enemy, -3, 2));
    float x = e->transform()->localScale().x;
    ASSERT_TRUE(x == 1 || x == -1);
    mirrored += x == -1;
    // Equal signs multiply to 1, so the hearts read the same way whichever side the enemy faces.
    EXPECT_EQ(e->heartManager->transform()->localScale().x, x) << "the row cancels its parent's mirroring";
  }
  // Both facings must turn up. With even, independent draws, twenty equal ones would happen about
  // once in 500000 runs.
  EXPECT_GT(mirrored, 0);
  EXPECT_LT(mirrored, 20);
}

TEST_F(UnitsTest, EnemyInIdlePlaysItsAlternativeIdleNowAndThen) {
  BaseEnemy* enemy = MakeUnit<BaseEnemy>(Info(Faction::Enemy, -3, 1));
  StepSeconds(5.25f);
  // Holds only the changes of state, so the Idle that the enemy begins in is missing and Idle2
  // comes first.
  std::vector<std::string> states = States(enemy);
  ASSERT_GE(states.size(), 2u);
  EXPECT_EQ(states[0], "Idle2");
  EXPECT_EQ(states[1], "Idle");
}

TEST_F(UnitsTest, DirectionsTurnAndMergeForAHeroThatCannotTurn) {
  auto info = Info(Faction::Hero);
  info->skillOfChar.fakeJson = "[[[1,0],[2,0]],[[0,1]],[[-1,0]]]";
  auto* hero = MakeUnit<BaseHero>(info);
  EXPECT_EQ(hero->getSkillGrid()._skillGrid, (std::vector<Vec2>{{1, 0}, {2, 0}}));
  // A turn returns the direction it leaves, 0 and then 1, after which the ID is 2. The turn that
  // wraps returns 0, where it arrives. To learn the current direction, call getSkillGridID().
  EXPECT_EQ(hero->changeSkillGridID(), 0);
  EXPECT_EQ(hero->changeSkillGridID(), 1);
  EXPECT_EQ(hero->getSkillGridID(), 2);
  EXPECT_EQ(hero->changeSkillGridID(), 0) << "wraps";
  EXPECT_EQ(hero->getSkillGridID(), 0);

  auto fixed = Info(Faction::Hero);
  fixed->skillOfChar.fakeJson = "[[[1,0]],[[0,1]]]";
  fixed->skillOfChar.canChangeDirection = false;
  fixed->skillOfChar.isObstacle = false;
  auto* still = MakeUnit<BaseHero>(fixed);
  // A hero that cannot turn gets the cells of all its directions in one grid, in pattern order,
  // and keeps its own obstacle flag.
  SkillGrid all = still->getSkillGrid();
  EXPECT_EQ(all._skillGrid, (std::vector<Vec2>{{1, 0}, {0, 1}}));
  EXPECT_FALSE(all.isObstacle);
}

TEST_F(UnitsTest, ArrowPointsAlongTheFirstCellOfTheDirection) {
  auto* hero = MakeUnit<BaseHero>(Info(Faction::Hero));
  GameObject* arrow = engine.CreateObject("Arrow", hero->gameObject());
  arrow->SetActive(false);
  hero->_arrow = arrow;
  hero->setArrow();
  EXPECT_TRUE(arrow->activeSelf());
  EXPECT_NEAR(arrow->transform()->rotation(), 0, 1e-4);
  // The first cell is now (0, 1), straight up, which is 90 degrees anticlockwise from (1, 0).
  hero->skillGridID = 1;  // [[1,0]],[[0,1]]
  hero->setArrow();
  EXPECT_NEAR(arrow->transform()->rotation(), 90, 1e-4);
}

TEST_F(UnitsTest, TraceNamesTheUnitsCellAndHitPoints) {
  Tile* cell = Cell(4, 1);
  BaseEnemy* enemy = Enemy(2, cell);
  enemy->GetHit(1, {}, {});
  auto place = Events("place");
  ASSERT_EQ(place.size(), 1u);
  EXPECT_EQ(place[0]["uid"], enemy->uid);
  // Column and row, not the world position, where the row is negated and the unit stands slightly
  // lower.
  EXPECT_EQ(place[0]["cell"], Trace::Event::array({4, 1}));
  auto hits = Events("hit");
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0]["cell"], Trace::Event::array({4, 1}));
  EXPECT_EQ(hits[0]["hp"], 1);

  auto* hero = MakeUnit<BaseHero>(Info(Faction::Hero));
  hero->skillGridID = 1;
  // Assigning the value it already has leaves no event, and neither does the changeSkillGridID()
  // step after it, so one turn remains.
  hero->skillGridID = 1;
  hero->changeSkillGridID();
  auto turns = Events("turn");
  ASSERT_EQ(turns.size(), 1u) << "a tap's write is traced when it changes the direction; skill steps are not";
  EXPECT_EQ(turns[0]["direction"], 1);
}

}  // namespace
}  // namespace gg::test
