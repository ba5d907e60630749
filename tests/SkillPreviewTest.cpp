// The skill-range preview: which cells a hero's skill marks from a cell, how obstacles and
// holes shape the walk, how several heroes' previews stack, and how the dragged hero's
// preview follows the tile under the pointer. Every preview shown is removed by a matching
// call, so the counts must come back to 0 and never go below it.
#include <gtest/gtest.h>

#include "SkillBoardFixture.h"
#include "board/CellPreview.h"
#include "skills/arrowDir.h"

namespace gg::test {
namespace {

constexpr const char* kOpen4 = "[[0,0,0,0],[0,0,0,0],[0,0,0,0],[0,0,0,0]]";
// Right two cells, then up two cells.
constexpr const char* kRightThenUp = "[[[1,0],[2,0]],[[0,1],[0,2]]]";

using Cells = std::vector<Vec2>;

struct PreviewTest : SkillBoard {
  void ExpectAllZero() {
    for (const auto& [pos, count] : Counts())
      if (At(pos.x, pos.y)->Walkable()) {
        EXPECT_EQ(count, 0) << "cell " << pos.x << "," << pos.y;
      }
  }
  GameObject* ArrowOn(BaseHero* hero) {
    GameObject* arrow = engine.CreateObject("arrow", hero->gameObject());
    arrow->AddComponent<arrowDir>();
    hero->_arrow = arrow;
    return arrow;
  }
};

TEST_F(PreviewTest, TurnableHeroMarksItsCurrentDirectionAndTurnsWithItsArrow) {
  Board(kOpen4);
  BaseHero* hero = Hero({kRightThenUp}, 1, -1);
  GameObject* arrow = ArrowOn(hero);
  hero->setArrow();
  EXPECT_FLOAT_EQ(arrow->transform()->rotation(), 0);

  Vec2 nearest;
  nearest = grid->preview().showSkillRange({1, -1}, hero->ReachFrom({1, -1}), true);
  EXPECT_EQ(Marked(), (Cells{{2, -1}, {3, -1}}));
  EXPECT_EQ(nearest, Vec2(3, -1));
  nearest = grid->preview().showSkillRange({1, -1}, hero->ReachFrom({1, -1}), false);
  ExpectAllZero();

  hero->changeSkillGridID();
  hero->setArrow();
  EXPECT_FLOAT_EQ(arrow->transform()->rotation(), 90);
  // (0, 2) from row 1 falls above the board: skipped, the walk ends at (1, 0).
  nearest = grid->preview().showSkillRange({1, -1}, hero->ReachFrom({1, -1}), true);
  EXPECT_EQ(Marked(), (Cells{{1, 0}}));
  EXPECT_EQ(nearest, Vec2(1, 0));
}

TEST_F(PreviewTest, ObstaclesStopFlaggedWalksAndHolesAreSkipped) {
  struct Case {
    const char* name;
    const char* row1;  // row 1 of a 4 x 4 board; the hero stands at column 1
    bool isObstacle;
    Vec2 center;
    Cells marked;
    Vec2 nearest;
  };
  const Case cases[] = {
      {"obstacle stops a flagged walk", "[0,0,-2,0]", true, {1, -1}, {}, {1, -1}},
      {"obstacle passed when not flagged", "[0,0,-2,0]", false, {1, -1}, {{3, -1}}, {3, -1}},
      {"hole skipped even when flagged", "[0,0,-1,0]", true, {1, -1}, {{3, -1}}, {3, -1}},
      {"center on an obstacle", "[0,0,-2,0]", false, {2, -1}, {}, {2, -1}},
      {"center on a hole", "[0,0,-1,0]", false, {2, -1}, {}, {2, -1}},
      {"center off the board", "[0,0,0,0]", false, {7, 7}, {}, {7, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board(std::string("[[0,0,0,0],") + c.row1 + ",[0,0,0,0],[0,0,0,0]]");
    SkillSpec spec{kRightThenUp};
    spec.isObstacle = c.isObstacle;
    BaseHero* hero = Hero(spec, 1, -1);
    Vec2 nearest;
    nearest = grid->preview().showSkillRange(c.center, hero->ReachFrom(c.center), true);
    EXPECT_EQ(Marked(), c.marked);
    EXPECT_EQ(nearest, c.nearest);
    if (Tile* obstacle = At(2, -1); obstacle && !obstacle->Walkable()) {
      EXPECT_EQ(obstacle->highLightID(), 1) << "an obstacle keeps its count";
    }
    grid->preview().showSkillRange(c.center, hero, false);
    ExpectAllZero();
    engine.DestroyImmediate(hero->gameObject());
  }
}

TEST_F(PreviewTest, HeroThatCannotTurnShowsEveryDirectionAndKeepsItsArrow) {
  Board(kOpen4);
  SkillSpec spec{kRightThenUp};
  spec.canTurn = false;
  BaseHero* hero = Hero(spec, 1, -1);
  GameObject* arrow = ArrowOn(hero);
  arrow->transform()->SetRotation(45);
  arrow->SetActive(false);

  Vec2 nearest;
  nearest = grid->preview().showSkillRange({1, -1}, hero->ReachFrom({1, -1}), true);
  EXPECT_EQ(Marked(), (Cells{{1, 0}, {2, -1}, {3, -1}}));
  EXPECT_EQ(nearest, Vec2(1, 0)) << "the last direction's walk decides";
  hero->setArrow();
  EXPECT_FLOAT_EQ(arrow->transform()->rotation(), 45);
  EXPECT_FALSE(arrow->activeSelf());
  nearest = grid->preview().showSkillRange({1, -1}, hero->ReachFrom({1, -1}), false);
  ExpectAllZero();
}

TEST_F(PreviewTest, PreviewsOfSeveralHeroesStackAndComeBackToZero) {
  Board(kOpen4);
  BaseHero* a = Hero({"[[[1,0],[2,0]]]"}, 0, -1);       // marks (1,-1), (2,-1)
  BaseHero* b = Hero({"[[[0,1]],[[1,0]]]"}, 2, -2);     // marks (2,-1), after a turn (3,-2)
  BaseHero* fromBar = Hero({"[[[1,0]]]"}, 9, 9);        // on no tile yet: skipped
  units->_heroesUnits = {a, b, fromBar};

  grid->showHighLightedPos(true);
  EXPECT_EQ(Count(2, -1), 2);
  EXPECT_EQ(Count(1, -1), 1);
  EXPECT_EQ(Marked(), (Cells{{1, -1}, {2, -1}}));

  // A tap on b: everything off, turn, everything on.
  grid->showHighLightedPos(false);
  ExpectAllZero();
  b->changeSkillGridID();
  grid->showHighLightedPos(true);
  EXPECT_EQ(Count(2, -1), 1);
  EXPECT_EQ(Count(3, -2), 1);

  grid->showHighLightedPos(false);
  grid->showHighLightedPos(false);  // removing once too often leaves 0, never below
  ExpectAllZero();
  for (const auto& [pos, count] : Counts()) EXPECT_GE(count, 0);
}

TEST_F(PreviewTest, DraggedHeroPreviewFollowsTheTileUnderThePointer) {
  Board(kOpen4);
  BaseHero* hero = Hero({"[[[1,0]]]"}, 9, 9);
  units->_heroesUnits = {hero};
  units->SelectedHero = hero;

  // Over three tiles one after another, as the tiles report enter and leave.
  grid->SetSelectedTile(At(0, -1));
  EXPECT_EQ(Marked(), (Cells{{1, -1}}));
  EXPECT_TRUE(At(0, -1)->overlayShown()) << "the drop target is marked";
  grid->SetSelectedTile(At(0, -1));  // every frame over the same tile changes nothing
  EXPECT_EQ(Count(1, -1), 1);
  grid->SetSelectedTile(nullptr);
  ExpectAllZero();
  EXPECT_FALSE(At(0, -1)->overlayShown());
  grid->SetSelectedTile(At(0, -2));
  grid->SetSelectedTile(nullptr);
  grid->SetSelectedTile(At(1, -3));

  // Dropped there: the preview stays as the hero's standing preview.
  StandOn(hero, At(1, -3));
  units->SelectedHero = nullptr;
  EXPECT_EQ(Marked(), (Cells{{2, -3}}));
  grid->SetSelectedTile(At(1, -3));
  EXPECT_EQ(Marked(), (Cells{{2, -3}}));

  // Picked up again and dragged off its tile: the standing preview goes with it.
  units->SelectedHero = hero;
  grid->SetSelectedTile(At(1, -3));
  EXPECT_EQ(Count(2, -3), 1);
  grid->SetSelectedTile(nullptr);
  ExpectAllZero();
}

}  // namespace
}  // namespace gg::test
