// Tiles: the preview count and its overlay, the drop-target marker, standing units on cells,
// and the deployment gestures on a cell (tap turns a hero, a long press or a drag picks it
// up, nothing outside HeroesTurn) through real pointer input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkillBoardFixture.h"
#include "frame/GameManager.h"
#include "frame/PlayEvents.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/TextMesh.h"

namespace gg::test {
namespace {

constexpr const char* kOpen4 = "[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]";
constexpr const char* kRightThenUp = "[[[1,0],[2,0]],[[0,1],[0,2]]]";

struct TileTest : SkillBoard {
  GameManager* gm = nullptr;
  Camera* camera = nullptr;
  std::vector<PlayEvent> landings;  // what the board announced of heroes placed and landed

  void SetUp() override {
    SkillBoard::SetUp();
    GameObject* cam = engine.CreateObject("cam");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({1.5f, -1.5f, -10});
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 4;
    gm = engine.CreateObject("gm")->AddComponent<GameManager>();
    auto* events = engine.CreateObject("events")->AddComponent<PlayEvents>();
    grid->events = events;
    grid->state = gm;
    events->Subscribe([this](const PlayEventData& e) {
      if (e.kind == PlayEvent::HeroPlaced || e.kind == PlayEvent::HeroLanded) landings.push_back(e.kind);
    });
    // Pointer notices need the cells' colliders.
    grid->_walkableTile->gameObject()->AddComponent<BoxCollider2D>();
    grid->_obstacleTile->gameObject()->AddComponent<BoxCollider2D>();
    Board(kOpen4);
    gm->GameState = GameState::HeroesTurn;
  }

  std::string Picture(Tile* t) const { return t->_highlight ? t->_highlight->sprite.name : ""; }

  // Pointer input at a board cell: press there, `frames` frames held (moved by `drift`
  // world units), then release.
  Vec2 Screen(Vec2 world) const {
    Vec3 p = camera->WorldToScreenPoint({world.x, world.y, 0});
    return {p.x, p.y};
  }
  void Frame(Vec2 screen, bool down, bool pressed, bool released) {
    InputFrame in;
    in.hasPointer = true;
    in.pointerX = screen.x;
    in.pointerY = screen.y;
    in.buttonDown = down;
    in.pressedThisFrame = pressed;
    in.releasedThisFrame = released;
    engine.Frame(in, kDt);
  }
  void Gesture(Vec2 cell, int heldFrames, Vec2 drift = {}, bool release = true) {
    Frame(Screen(cell), true, true, false);
    for (int i = 1; i <= heldFrames; ++i) Frame(Screen(cell + drift * (float(i) / float(heldFrames))), true, false, false);
    if (release) Frame(Screen(cell + drift), false, false, true);
  }
};

TEST_F(TileTest, PreviewCountsStackLightTheOverlayAndNeverGoBelowZero) {
  Tile* t = At(1, -1);
  auto* label = engine.CreateObject("label", t->gameObject())->AddComponent<TextMesh>();
  t->textHighLightID = label;
  EXPECT_EQ(t->highLightID(), 0) << "a walkable tile starts at 0 after Init";
  EXPECT_FALSE(t->overlayShown());

  struct Step { bool show; int count; bool lit; const char* picture; } steps[] = {
      {true, 1, true, "highlight_1"},  {true, 2, true, "highlight_2"}, {false, 1, true, "highlight_1"},
      {false, 0, false, "highlight_0"}, {false, 0, false, "highlight_0"},
  };
  for (const Step& s : steps) {
    t->ShowSkillRange(s.show);
    EXPECT_EQ(t->highLightID(), s.count);
    EXPECT_EQ(t->overlayShown(), s.lit) << s.count;
    EXPECT_EQ(Picture(t), s.picture);
    EXPECT_EQ(label->text, std::to_string(s.count));
  }

  // More previews than pictures show the last picture.
  t->_highLightSprite.resize(3);
  for (int i = 0; i < 4; ++i) t->ShowSkillRange(true);
  EXPECT_EQ(t->highLightID(), 4);
  EXPECT_EQ(Picture(t), "highlight_2");

  // An obstacle ignores previews: it keeps the count it was made with.
  Board("[[0,-2]]");
  Tile* rock = At(1, 0);
  const int before = rock->highLightID();
  rock->ShowSkillRange(true);
  rock->ShowSkillRange(false);
  EXPECT_EQ(rock->highLightID(), before);
}

TEST_F(TileTest, DropTargetMarkerShowsOnFreeTilesAndKeepsPreviewedOnesLit) {
  Tile* free = At(0, 0);
  free->showHighLight(true);
  EXPECT_TRUE(free->overlayShown());
  EXPECT_EQ(Picture(free), "highlight_0");
  free->showHighLight(false);
  EXPECT_FALSE(free->overlayShown());

  Tile* previewed = At(1, 0);
  previewed->ShowSkillRange(true);
  previewed->showHighLight(false);
  EXPECT_TRUE(previewed->overlayShown()) << "a preview still covers it";

  Tile* taken = At(2, 0);
  Target(2, 0);
  taken->showHighLight(true);
  EXPECT_FALSE(taken->overlayShown()) << "another unit stands there";
}

TEST_F(TileTest, UnitsStandBelowTheCentreAndMovingLeavesTheOldTile) {
  Board("[[0,0,0,0],[0,0,0,0],[0,0,0,0]]");
  HitProbe* enemy = Target(0, 0);
  At(3, -2)->SetUnit(enemy);
  EXPECT_EQ(enemy->transform()->position(), Vec3(3, -2.2f, 0));
  EXPECT_EQ(At(3, -2)->OccupiedUnit.get(), enemy);
  EXPECT_EQ(enemy->OccupiedTile.get(), At(3, -2));
  EXPECT_EQ(At(0, 0)->OccupiedUnit.get(), nullptr);
  EXPECT_TRUE(landings.empty()) << "only a hero's landings are announced";

  // A hero's first landing is announced as placed and landed (heard as the deployment
  // sound and the landing); a move only as landed. A unit covers a hint.
  BaseHero* hero = Hero({kRightThenUp}, -5, -5);  // not on the board yet
  auto* grass = dynamic_cast<GrassTile*>(At(1, -1));
  GameObject* hintObject = engine.CreateObject("hint", grass->gameObject());
  grass->Hint = hintObject->AddComponent<SpriteRenderer>();
  grass->showHint(true, Sprite{"hero_daror_icon"});
  ASSERT_TRUE(grass->isShowedHint());
  grass->SetUnit(hero);
  EXPECT_FALSE(grass->isShowedHint());
  EXPECT_EQ(landings, (std::vector<PlayEvent>{PlayEvent::HeroPlaced, PlayEvent::HeroLanded}));
  At(2, -1)->SetUnit(hero);
  EXPECT_EQ(landings, (std::vector<PlayEvent>{PlayEvent::HeroPlaced, PlayEvent::HeroLanded, PlayEvent::HeroLanded}));
  EXPECT_EQ(grass->OccupiedUnit.get(), nullptr);
}

TEST_F(TileTest, TapTurnsTheHeroAndLongPressOrDragPicksItUp) {
  BaseHero* hero = Hero({kRightThenUp}, 1, -1);
  const int frames03 = int(0.3f / kDt);

  Gesture({1, -1}, frames03);
  EXPECT_EQ(int(hero->skillGridID), 1);
  EXPECT_EQ(units->SelectedHero.get(), nullptr);
  Gesture({1, -1}, frames03);
  EXPECT_EQ(int(hero->skillGridID), 0) << "wraps after the last direction";

  // Held still past 0.5 s: picked up without moving.
  Gesture({1, -1}, int(0.6f / kDt), {}, /*release=*/false);
  EXPECT_EQ(units->SelectedHero.get(), hero);
  EXPECT_EQ(int(hero->skillGridID), 0);
  units->SetSelectedHero(nullptr);
  Frame(Screen({1, -1}), false, false, true);
  At(1, -1)->SetUnit(hero);

  // Moved 0.6 units within 0.1 s: picked up at once.
  Gesture({1, -1}, int(0.1f / kDt), {0.6f, 0}, /*release=*/false);
  EXPECT_EQ(units->SelectedHero.get(), hero);
  units->SetSelectedHero(nullptr);
  Frame(Screen({1, -1}), false, false, true);
}

TEST_F(TileTest, PressesOutsideHeroesTurnAreIgnored) {
  BaseHero* hero = Hero({kRightThenUp}, 1, -1);
  gm->GameState = GameState::BattleTurn;
  Gesture({1, -1}, 4);
  EXPECT_FALSE(At(1, -1)->isHold);
  EXPECT_EQ(int(hero->skillGridID), 0);
  Gesture({1, -1}, int(0.6f / kDt), {}, /*release=*/false);
  EXPECT_EQ(units->SelectedHero.get(), nullptr);
}

}  // namespace
}  // namespace gg::test
