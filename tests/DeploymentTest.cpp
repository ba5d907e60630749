// Hero deployment on a live board through pointer frames: the bar's contents, pulling a hero
// out, dropping it on a free walkable cell in HeroesTurn only, moving it between cells,
// sending it back to the bar (ghost button), the landing effect, and RemoveAllHero. Also
// enemies and citizens made from cell codes.
#include "UnitFixture.h"

#include "board/GrassTile.h"
#include "board/GridManager.h"
#include "board/MountainTile.h"
#include "frame/FxPooling.h"
#include "frame/GameManager.h"
#include "frame/PlayEvents.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/JsonNode.h"
#include "platform/ParticleEffect.h"
#include "play/PlayContext.h"
#include "units/CreaterController.h"
#include "units/DeployColorControl.h"
#include "units/DragComponent.h"
#include "units/UnitManager.h"

namespace gg::test {
namespace {

// A small live level driven through engine frames that carry pointer input. Tests mostly call
// Deploy, which presses, pulls a hero, glides and releases by way of Frame, GlideTo and ReleaseAt.
// These share `held` and `pointer`, so each gesture continues from where the last one ended. The
// raw pointers refer to objects living in the engine; the fixture doesn't own them.
struct DeploymentTest : UnitFixture {
  GameManager* game = nullptr;
  GridManager* grid = nullptr;
  UnitManager* units = nullptr;
  PlayContext* play = nullptr;
  FakeBar* menu = nullptr;
  // Where pulls start: below the board, above the bar zone (the bar itself is not here).
  static constexpr Vec2 kPullStart{540, 650};
  // Where the last frame left the pointer, and so where the next glide begins.
  Vec2 pointer = kPullStart;
  // Button state after the last frame, needed to tell a fresh press from a button that stays down.
  bool held = false;

  // The caller adds the tile component last, so the sprite, the collider and the inactive overlay
  // child are there before it.
  GameObject* TileTemplate(const char* name) {
    GameObject* t = engine.CreateTemplate(name);
    t->AddComponent<SpriteRenderer>();
    t->AddComponent<BoxCollider2D>();
    GameObject* overlay = engine.CreateObject("overlay", t);
    overlay->AddComponent<SpriteRenderer>();
    overlay->SetActive(false);
    return t;
  }

  void SetUp() override {
    UnitFixture::SetUp();
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    game = engine.CreateObject("GameManager")->AddComponent<GameManager>();
    GameObject* pool = engine.CreateObject("FxPooling");
    auto* effects = pool->AddComponent<FxPooling>();
    menu = engine.CreateObject("Menu")->AddComponent<FakeBar>();

    grid = engine.CreateObject("GridManager")->AddComponent<GridManager>();
    auto* grass = TileTemplate("grass")->AddComponent<GrassTile>();
    grass->_highLightSprite = {Sprite{"h0"}, Sprite{"h1"}};
    grid->_walkableTile = grass;
    grid->_obstacleTile = TileTemplate("rock")->AddComponent<MountainTile>();
    grid->_obstacleTile->_isWalkable = false;

    auto* creater = engine.CreateObject("Creater")->AddComponent<CreaterController>();
    // Slot 0 holds no template; the enemy sits in slot 1 and the villager in slot 2.
    creater->prefabFighter = {nullptr, MakeUnit<BaseEnemy>(Info(Faction::Enemy, -3), true)->gameObject(),
                              MakeUnit<BaseUnit>(Info(Faction::Citizen, 1), true)->gameObject()};
    units = engine.CreateObject("UnitManager")->AddComponent<UnitManager>();
    // Handed what the game-play scene hands it.
    units->board = grid;
    units->state = game;
    units->effects = effects;
    units->creater = creater;
    // Listed 3 before 1, with spawn keys 3, 1, 3 in the level, so a bar that reads 1, 3, 3 must
    // have been sorted and can't just mirror its input.
    for (int id : {3, 1}) {
      auto info = Info(Faction::Hero, id);
      // Picks randomColor2 of the landing effect, set to red below, which the landing test looks
      // for.
      info->colorFxDeploy = 2;
      units->fighterInfos.push_back(MakeUnit<BaseHero>(info, true));
    }
    // The last argument is the hit points: the generated enemy is expected to start with 2.
    units->enemiesInfos = {Info(Faction::Enemy, -3, 2)};
    units->citizenInfos = {Info(Faction::Citizen, 1)};
    GameObject* fx = engine.CreateTemplate("landing");
    auto* burst = fx->AddComponent<ParticleEffect>();
    // Short enough that the half second stepped in the reuse test outlasts it.
    burst->duration = 0.25f;
    auto* colours = fx->AddComponent<DeployColorControl>();
    colours->particle = {burst};
    colours->randomColor2 = {1, 0, 0, 1};
    // Without this flag ChangeColor leaves the particle colour as it was.
    colours->isUpdateValidate = true;
    units->deployHeroFxPrefab = fx;
    // The play events as the game-play scene wires them: the board announces, the bar
    // builds itself on a loaded level, then the units start deployment.
    GameObject* context = engine.CreateObject("PlayContext");
    play = context->AddComponent<PlayContext>();
    play->events = context->AddComponent<PlayEvents>();
    play->board = grid;
    play->units = units;
    play->state = game;
    play->effects = pool->GetComponent<FxPooling>();
    play->barGhost = menu;
    // Joined before Wire, which keeps the bar ahead of the units in the order described above.
    menu->Join(*play->events, *units);
    play->Wire();

    // Spawn keys 3, 1, 3 on the top row; an obstacle, an enemy and a villager below.
    play->BuildLevel(JsonNode::Parse("[[3,1,3,0],[0,-2,-3,1001]]"), false);
    Step();
  }

  // Board rows count downwards while world y grows upwards, so row r lies at y = -r: cell (2, 1)
  // is world (2, -1). The resulting screen y counts from the bottom, so smaller values are nearer
  // the bar.
  Vec2 Screen(float c, float r) const {
    Vec3 s = engine.mainCamera()->WorldToScreenPoint({c, -r, 0});
    return {s.x, s.y};
  }
  // One frame with the pointer at `at`; the button goes down or up when asked.
  void Frame(Vec2 at, bool down, bool up = false) {
    InputFrame in;
    in.hasPointer = true;
    in.pointerX = at.x;
    in.pointerY = at.y;
    // True just on the change from up to down, so a glide with the button held doesn't press again
    // at each step.
    in.pressedThisFrame = down && !held;
    // Must follow the line above: with `held` updated first, `down && !held` could never be true.
    held = down;
    in.buttonDown = down;
    in.releasedThisFrame = up;
    pointer = at;
    Step(1, in);
  }
  // Moves in equal steps with the button down; four frames cover 25, 50, 75 and 100 % of the way,
  // so the last one arrives at `to`. The start is copied first because Frame overwrites `pointer`
  // on each call.
  void GlideTo(Vec2 to, int frames = 4) {
    Vec2 from = pointer;
    for (int i = 1; i <= frames; ++i) Frame(from + (to - from) * (float(i) / frames), true);
  }
  // The release is a frame of its own with the button up, sent at the drop point so that the
  // pointer doesn't jump at that moment.
  void ReleaseAt(Vec2 at) {
    held = false;
    Frame(at, false, true);
  }
  // Pulls hero `id` out of the bar (as the bar does) and drops it over cell (c, r).
  // A reference: a hero that no cell takes is destroyed at the end of the release frame.
  Ref<BaseHero> Deploy(int id, float c, float r) {
    // The button has to be down before the pull, as the new hero is dragged by the pointer from
    // then on.
    Frame(kPullStart, true);
    EXPECT_TRUE(units->CreateHeroes(id));
    // Taken before the release, because a finished drop clears SelectedHero.
    Ref<BaseHero> hero = units->SelectedHero;
    GlideTo(Screen(c, r));
    ReleaseAt(Screen(c, r));
    return hero;
  }
  // Applies the same row flip as Screen, so both take cells as (column, row).
  Tile* At(float c, float r) { return grid->GetTileAtPosition({c, -r}); }
  std::vector<int> BarIds() const {
    std::vector<int> ids;
    for (const auto& i : menu->bar) ids.push_back(i->ID);
    return ids;
  }
};

TEST_F(DeploymentTest, BoardGenerationFillsTheBarAndMakesEnemiesAndCitizens) {
  // The three spawn keys end up in the bar as entries and leave no hero on the board.
  EXPECT_EQ(BarIds(), (std::vector<int>{1, 3, 3}));
  EXPECT_EQ(game->GameState, GameState::HeroesTurn);
  ASSERT_EQ(units->enemiesUnits.size(), 1u);
  ASSERT_EQ(units->citizenUnits.size(), 1u);
  BaseEnemy* enemy = units->enemiesUnits[0].get();
  EXPECT_EQ(enemy->OccupiedTile.get(), At(2, 1));
  EXPECT_EQ(At(2, 1)->OccupiedUnit.get(), enemy);
  EXPECT_EQ(enemy->gameObject()->layer(), 2) << "pointer tests pass through units";
  EXPECT_EQ(enemy->gameObject()->parent(), nullptr);
  EXPECT_EQ(enemy->hpController->currentValue, 2);
  EXPECT_EQ(units->citizenUnits[0]->OccupiedTile.get(), At(3, 1));
  auto made = Events("unit");
  // Just the villager and the enemy have been made so far, the enemy second; heroes get their
  // event when they are pulled.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1]["faction"], "Enemy");
  EXPECT_EQ(made[1]["uid"], enemy->uid);
  EXPECT_EQ(made[1]["cell"], Trace::Event::array({2, 1}));
  EXPECT_EQ(made[1]["hp"], 2);
}

TEST_F(DeploymentTest, HeroDroppedOnAFreeWalkableCellStandsThereWithOneLandingEffect) {
  BaseHero* hero = Deploy(1, 1, 0).get();
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->OccupiedTile.get(), At(1, 0));
  EXPECT_EQ(At(1, 0)->OccupiedUnit.get(), hero);
  // Units stand 0.2 below the centre of their cell, and the centre of (1, 0) is world (1, 0).
  EXPECT_EQ(hero->transform()->position(), (Vec3{1, -0.2f, 0}));
  EXPECT_FALSE(units->SelectedHero);
  EXPECT_EQ(Driver(hero)->SortingLayer(), "Unit") << "back on the board layer";
  ASSERT_EQ(units->deployHeroFxList.size(), 1u);
  EXPECT_EQ(units->deployHeroFxList[0]->GetComponent<ParticleEffect>()->startColor, (Color{1, 0, 0, 1}));
  auto made = Events("unit");
  // A hero is made during the pull, before it has a cell, so its "unit" event carries none; the
  // cell comes with the later "place" event.
  EXPECT_EQ(made.back()["cell"], nullptr);
  EXPECT_EQ(Events("place").back()["cell"], Trace::Event::array({1, 0}));
}

TEST_F(DeploymentTest, HeroReleasedWhereNoCellTakesItGoesBackToTheBar) {
  struct Case {
    const char* where;
    float c, r;
  };
  // The board is four columns wide, so column 6 lies outside it.
  for (const Case& k : {Case{"obstacle", 1, 1}, Case{"enemy's cell", 2, 1}, Case{"off the board", 6, 0}}) {
    SCOPED_TRACE(k.where);
    Ref<BaseHero> hero = Deploy(3, k.c, k.r);
    Step();
    // The Ref turns false once its hero is destroyed, where a raw pointer would dangle.
    EXPECT_FALSE(hero);
    EXPECT_TRUE(units->heroesUnits().empty());
    ASSERT_FALSE(menu->buttons.empty());
    FakeHeroButton* back = menu->buttons.back().get();
    EXPECT_TRUE(back->collab);
    EXPECT_EQ(back->info->ID, 3);
    EXPECT_EQ(back->alpha, 1);
    // Switched off so that the next case doesn't start with this button still showing.
    back->gameObject()->SetActive(false);
  }
}

TEST_F(DeploymentTest, DropsHappenOnlyInHeroesTurn) {
  Frame(kPullStart, true);
  ASSERT_TRUE(units->CreateHeroes(1));
  // Changed after the pull has succeeded, so it is the drop that gets refused. Cell (0, 1) is free
  // and walkable and takes a hero in the move test below.
  game->GameState = GameState::BattleTurn;
  GlideTo(Screen(0, 1));
  ReleaseAt(Screen(0, 1));
  Step();
  EXPECT_EQ(At(0, 1)->OccupiedUnit.get(), nullptr);
  EXPECT_TRUE(units->heroesUnits().empty());
}

TEST_F(DeploymentTest, DeployedHeroMovesToAFreeCellAndSnapsBackFromAnOccupiedOne) {
  // Raw pointers will do here, since both drops succeed and the heroes live on.
  BaseHero* a = Deploy(1, 0, 0).get();
  BaseHero* b = Deploy(3, 3, 0).get();
  const size_t landings = units->deployHeroFxList.size();
  // Press on a's cell and drag it away at once: picked up, then dropped on (0, 1).
  Frame(Screen(0, 0), true);
  GlideTo(Screen(0, 1));
  EXPECT_EQ(units->SelectedHero.get(), a);
  ReleaseAt(Screen(0, 1));
  EXPECT_EQ(a->OccupiedTile.get(), At(0, 1));
  EXPECT_EQ(At(0, 0)->OccupiedUnit.get(), nullptr);
  EXPECT_EQ(units->deployHeroFxList.size(), landings) << "moving is not a first landing";
  // Onto b's cell: a goes back to its own cell.
  Frame(Screen(0, 1), true);
  GlideTo(Screen(3, 0));
  ReleaseAt(Screen(3, 0));
  // Unlike a hero fresh from the bar, one that already has a cell keeps it when the drop is
  // refused.
  EXPECT_EQ(a->OccupiedTile.get(), At(0, 1));
  EXPECT_EQ(a->transform()->position(), (Vec3{0, -1.2f, 0}));
  EXPECT_EQ(At(3, 0)->OccupiedUnit.get(), b);
  EXPECT_FALSE(units->SelectedHero);
  EXPECT_EQ(units->heroesUnits().size(), 2u);
}

TEST_F(DeploymentTest, HeroDraggedOverTheBarShowsAGhostAndReleasedThereGoesBack) {
  Frame(kPullStart, true);
  ASSERT_TRUE(units->CreateHeroes(1));
  const Vec2 bar{540, 300};  // the bottom 30 % of the screen
  GlideTo(bar);
  Frame(bar, true);
  ASSERT_TRUE(menu->ghost);
  // Kept as a raw pointer because leaving the zone clears menu->ghost but merely switches the
  // button object off, which is checked further down.
  FakeHeroButton* ghost = menu->ghost.get();
  EXPECT_FALSE(ghost->collab);
  EXPECT_EQ(ghost->alpha, 0.5f);
  GlideTo({540, 1200});
  EXPECT_FALSE(menu->ghost);
  EXPECT_FALSE(ghost->gameObject()->activeSelf());
  GlideTo(bar);
  ReleaseAt(bar);
  Step();
  EXPECT_TRUE(units->heroesUnits().empty());
  EXPECT_FALSE(units->SelectedHero);
  EXPECT_EQ(menu->ActiveButtons(), 1) << "the ghost is gone and the hero is back in the bar";
  EXPECT_TRUE(menu->buttons[0]->collab);
}

TEST_F(DeploymentTest, LandingEffectIsReusedOnceItHasSwitchedItselfOff) {
  Deploy(1, 0, 0);
  StepSeconds(0.5f);
  ASSERT_FALSE(units->deployHeroFxList[0]->activeSelf());
  Deploy(3, 1, 0);
  EXPECT_EQ(units->deployHeroFxList.size(), 1u);
  EXPECT_TRUE(units->deployHeroFxList[0]->activeSelf());
  // The effect sits at the cell's centre, without the 0.2 drop that units get.
  EXPECT_EQ(units->deployHeroFxList[0]->transform()->position(), (Vec3{1, 0, 0}));
}

TEST_F(DeploymentTest, ColourChoicesOutsideTheFiveChangeNothing) {
  auto* fx = engine.CreateObject("fx");
  auto* burst = fx->AddComponent<ParticleEffect>();
  auto* c = fx->AddComponent<DeployColorControl>();
  c->particle = {burst};
  c->workingColor = {0, 1, 0, 1};
  // Blue differs from the green of choice 0, so an unwanted change would show. The closing call
  // with 0 proves that the flag was on and that 7 and -1 were ignored for their values.
  burst->startColor = {0, 0, 1, 1};
  c->ChangeColor(0);
  EXPECT_EQ(burst->startColor, (Color{0, 0, 1, 1})) << "off until validated";
  c->isUpdateValidate = true;
  for (int id : {7, -1}) {
    c->ChangeColor(id);
    EXPECT_EQ(burst->startColor, (Color{0, 0, 1, 1}));
  }
  c->ChangeColor(0);
  EXPECT_EQ(burst->startColor, (Color{0, 1, 0, 1}));
}

TEST_F(DeploymentTest, RemoveAllHeroSendsEveryHeroBackOnlyDuringCalmDeployment) {
  Deploy(1, 0, 0);
  Deploy(3, 1, 0);
  Frame(kPullStart, true);
  ASSERT_TRUE(units->CreateHeroes(3));
  units->RemoveAllHero();
  EXPECT_EQ(units->heroesUnits().size(), 3u) << "nothing while a hero is dragged";
  // Released inside the bar zone, the third hero returns to the bar and leaves the two standing
  // ones.
  ReleaseAt({540, 300});
  Step();
  ASSERT_EQ(units->heroesUnits().size(), 2u);
  // Checked first, as the zero highlights expected below would prove nothing if no preview had
  // been shown.
  ASSERT_GT(At(2, 0)->highLightID(), 0) << "the standing previews";

  units->RemoveAllHero();
  Step();
  EXPECT_TRUE(units->heroesUnits().empty());
  EXPECT_EQ(At(0, 0)->OccupiedUnit.get(), nullptr);
  EXPECT_EQ(At(1, 0)->OccupiedUnit.get(), nullptr);
  for (const auto& [pos, tile] : grid->tiles())
    if (tile->Walkable()) {
      EXPECT_EQ(tile->highLightID(), 0) << "previews removed";
    }

  Deploy(1, 0, 0);
  // Ends the calm phase, after which the same RemoveAllHero call must leave the hero standing.
  units->ChangeToSkillOf1(0);
  units->RemoveAllHero();
  EXPECT_EQ(units->heroesUnits().size(), 1u) << "nothing after Fight";
}

TEST_F(DeploymentTest, PullWithoutATemplateCreatesNothing) {
  Frame(pointer, true);
  EXPECT_FALSE(units->CreateHeroes(42));
  EXPECT_FALSE(units->SelectedHero);
  EXPECT_TRUE(units->heroesUnits().empty());
  // Hero 1 can be pulled in the other tests, so the refusal here comes from the emptied template
  // list.
  units->fighterInfos.clear();
  EXPECT_FALSE(units->CreateHeroes(1));
  EXPECT_TRUE(units->heroesUnits().empty());
}

TEST_F(DeploymentTest, DragComponentFollowsThePointerKeepingTheGrabOffset) {
  GameObject* o = engine.CreateObject("draggable");
  o->transform()->SetPosition({1.5f, -6, 0});  // below the board
  o->AddComponent<BoxCollider2D>()->size = {1, 1};
  auto* drag = o->AddComponent<DragComponent>();
  Camera* cam = engine.mainCamera();
  // Grabbed at world (1.7, -6.1), off the centre (1.5, -6) but within the 1 x 1 box.
  const Vec2 grab = Screen(1.7f, 6.1f);
  Frame(grab, true);
  ASSERT_TRUE(drag->isMouseDown());
  const Vec2 to = grab + Vec2{200, -100};
  Frame(to, true);
  // Centre minus grab point is (1.5 - 1.7, -6 + 6.1) = (-0.2, 0.1), and this offset must stay the
  // same wherever the pointer goes.
  Vec3 expected = cam->ScreenToWorldPoint({to.x, to.y, 0}) + Vec3{-0.2f, 0.1f, 0};
  EXPECT_NEAR(o->transform()->position().x, expected.x, 1e-4);
  EXPECT_NEAR(o->transform()->position().y, expected.y, 1e-4);
  ReleaseAt(to);
  EXPECT_FALSE(drag->isMouseDown());
}

}  // namespace
}  // namespace gg::test
