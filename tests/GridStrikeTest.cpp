// The board's delayed strike and effect walks along a line of cells: their timeline, where
// obstacles and holes end a flagged line, what an unflagged line passes over, and the strike
// of a single tile.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "SkillBoardFixture.h"
#include "board/CellStrikes.h"
#include "skills/EffectTemplates.h"

namespace gg::test {
namespace {

// Runs an effect walk and a strike walk over the same cells from the same moment and checks what
// each did, and when. StartBoth notes the start time, launches both walks and looks once; Run then
// steps the engine and looks after each step, so first appearances land in seen and end reports in
// done. Times are compared for exact equality, which works because 0.125 and 0.5 are exact in
// binary and the expected times are built from them.
constexpr float kD = 0.125f;    // per cell
constexpr float kDone = 0.5f;   // before the end callback
const std::vector<Vec2> kLine{{1, 0}, {2, 0}, {3, 0}};
const std::vector<std::string> kStart{"fx_smoke"}, kCell{"fx_slam"}, kEnd{"fx_bomb"};

struct StrikeTest : SkillBoard {
  double t0 = 0;
  std::vector<double> done;
  // First time (after t0) each position showed an instance of each effect.
  std::map<std::string, std::map<std::pair<float, float>, double>> seen;

  // try_emplace keeps the earliest time, so an effect that stays visible for several steps is
  // still recorded at the step it appeared. An effect with no instance gets no entry, which lets a
  // test check that seen is empty.
  void Look() {
    for (const char* name : {"fx_smoke", "fx_slam", "fx_bomb"})
      for (Vec2 p : Effects(name)) seen[name].try_emplace({p.x, p.y}, Now() - t0);
  }
  void StartBoth(const std::vector<Vec2>& line, bool isObstacle, Vec2 center = {0, 0}) {
    t0 = Now();
    const CellEffects fx{Templates(kStart), Templates(kCell), Templates(kEnd)};
    grid->strikes().spawnEffectAtk(center, CellLine::From(center, line, isObstacle), fx, kD);
    grid->strikes().AtkGrid(center, CellLine::From(center, line, isObstacle), kD, kDone,
                            [this] { done.push_back(Now() - t0); });
    // Looks before any step, or the effects of offset 0 would be recorded one step late instead of
    // at 0.
    Look();
  }
  EffectList Templates(const std::vector<std::string>& names) {
    EffectList out;
    for (const std::string& name : names) out.push_back(EffectTemplates::Get(engine, name));
    return out;
  }
  void Run(float seconds) {
    for (int i = 0; i < int(seconds / kDt); ++i) {
      Step();
      Look();
    }
  }
  static std::vector<double> Relative(const HitProbe* p, double t0) {
    std::vector<double> out;
    for (double t : p->hits) out.push_back(t - t0);
    return out;
  }
};

using Seen = std::map<std::pair<float, float>, double>;

TEST_F(StrikeTest, LineTimelineWithAndWithoutBlocking) {
  struct Case {
    const char* name;
    const char* cell2;  // the cell at (2, 0)
    bool isObstacle;
    std::vector<double> farHits;  // the enemy at (3, 0); the one at (1, 0) is struck at once
    // Cells walked times 0.125, plus 0.5: three cells give 0.875, and a line ended at its second
    // cell gives 0.125 + 0.5 = 0.625. A cell passed over still takes its turn.
    double doneAt;
    Seen cellFx;
    // The end effect shows on the blocking cell itself, when that cell's turn comes.
    Seen endFx;
  };
  const Case cases[] = {
      {"open line", "0", true, {0.25}, 0.875, {{{1, 0}, 0}, {{2, 0}, 0.125}, {{3, 0}, 0.25}}, {}},
      {"obstacle ends a flagged line", "-2", true, {}, 0.625, {{{1, 0}, 0}}, {{{2, 0}, 0.125}}},
      {"hole ends a flagged line", "-1", true, {}, 0.625, {{{1, 0}, 0}}, {{{2, 0}, 0.125}}},
      {"obstacle passed over", "-2", false, {0.25}, 0.875, {{{1, 0}, 0}, {{3, 0}, 0.25}}, {}},
      {"hole passed over", "-1", false, {0.25}, 0.875, {{{1, 0}, 0}, {{3, 0}, 0.25}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run(1);  // earlier effects have switched themselves off
    // Cleared after the run above, because Run looks too and would record leftovers of the
    // previous case.
    seen.clear();
    done.clear();
    Board(std::string("[[0,0,") + c.cell2 + ",0]]");
    HitProbe* near = Target(1, 0);
    HitProbe* far = Target(3, 0);

    StartBoth(kLine, c.isObstacle);
    EXPECT_EQ(near->hits.size(), 1u) << "offset 0 is struck during the starting call";
    // Outlasts the latest report, at 0.875, so a second one would show up in the size check.
    Run(1.25f);

    EXPECT_EQ(Relative(near, t0), (std::vector<double>{0}));
    EXPECT_EQ(Relative(far, t0), c.farHits);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_DOUBLE_EQ(done[0], c.doneAt);
    EXPECT_EQ(seen["fx_smoke"], (Seen{{{0, 0}, 0}}));
    EXPECT_EQ(seen["fx_slam"], c.cellFx);
    EXPECT_EQ(seen["fx_bomb"], c.endFx);
    engine.DestroyImmediate(near->gameObject());
    engine.DestroyImmediate(far->gameObject());
  }
}

TEST_F(StrikeTest, EmptyLineShowsStartEffectsAndReportsAfterTheDoneDelay) {
  Board("[[0,0,0,0]]");
  HitProbe* target = Target(1, 0);
  StartBoth({}, true);
  Run(1);
  EXPECT_TRUE(target->hits.empty());
  EXPECT_EQ(done, (std::vector<double>{0.5}));
  EXPECT_EQ(seen["fx_smoke"], (Seen{{{0, 0}, 0}}));
  EXPECT_TRUE(seen["fx_slam"].empty());
}

TEST_F(StrikeTest, NoTileAtTheCenterDoesNothingAndNeverReports) {
  Board("[[0,0,-1,0]]");
  HitProbe* target = Target(3, 0);
  // The line is relative to the center: (2, 0) plus (1, 0) is the target's cell, so a walk that
  // started would strike it.
  StartBoth({{1, 0}}, false, {2, 0});
  Run(1);
  EXPECT_TRUE(target->hits.empty());
  EXPECT_TRUE(done.empty());
  EXPECT_TRUE(seen.empty()) << "no effects either";
}

TEST_F(StrikeTest, UnitsNeverBlockAndOverlappingWalksStrikeTwice) {
  Board("[[0,0,0,0]]");
  HitProbe* target = Target(2, 0);
  t0 = Now();
  // The same cell reached by two offsets of one walk, and by a second walk.
  grid->strikes().AtkGrid({0, 0}, CellLine::From({0, 0}, {{2, 0}, {1, 0}, {2, 0}}, true), kD, 0, {});
  grid->strikes().AtkGrid({0, 0}, CellLine::From({0, 0}, {{1, 0}, {2, 0}}, true), kD, 0, {});
  Run(0.5f);
  // The first walk reaches the target with its first and third offsets, at 0 and 0.25; the second
  // walk with its second offset, at 0.125.
  EXPECT_EQ(Relative(target, t0), (std::vector<double>{0, 0.125, 0.25}));
}

TEST_F(StrikeTest, SingleTileStrike) {
  Board("[[0,0,0]]");
  HitProbe* citizen = Target(1, 0);
  HitProbe* gone = Target(2, 0);
  EXPECT_FALSE(grid->AtkTile(nullptr));
  EXPECT_FALSE(grid->AtkTile(At(0, 0))) << "no unit there";
  EXPECT_TRUE(grid->AtkTile(At(1, 0)));
  EXPECT_EQ(citizen->hits.size(), 1u);
  engine.DestroyImmediate(gone->gameObject());
  EXPECT_FALSE(grid->AtkTile(At(2, 0))) << "a destroyed unit counts as none";
}

}  // namespace
}  // namespace gg::test
