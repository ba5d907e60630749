// The hero skill scripts: the events each registers, the common skill's walks per direction
// and its hidden hero, Voruzo's and Daror's one-go patterns, Dodid's dash destination and
// strikes, Viduzozav's and Vazuv's outward walks; the effect templates that switch
// themselves off through the pool; the direction arrow's motion; the script registry.
#include <gtest/gtest.h>

#include <set>

#include "SkillBoardFixture.h"
#include "platform/SpriteRenderer.h"
#include "skills/DarorSkill.h"
#include "skills/DodidSkill.h"
#include "skills/EffectTemplates.h"
#include "skills/HeroSkillBase.h"
#include "skills/HitEffectController.h"
#include "skills/SkillScripts.h"
#include "skills/TimedEffect.h"
#include "skills/VazuvSkill.h"
#include "skills/ViduzozavSkill.h"
#include "skills/VoruzoSkill.h"
#include "skills/ZazuriSkill.h"
#include "skills/arrowDir.h"
#include "units/SkillEffectController.h"

namespace gg::test {
namespace {

using Cells = std::vector<Vec2>;
// Runs the hero skill scripts without their animations. A test puts a hero and target units on a
// small board, collects the script's actions with EventsOf, fires them by name and steps frames,
// then compares the live effect instances and the times of the strikes with what the pattern asks
// for. Later tests cover the pooled effect templates, the direction arrow and the settings of the
// script table. Loops over several cases share one engine, so they destroy their units, and those
// that count effects first step a second for old instances to switch off.
constexpr float kD = 0.125f;
// The two delays are 8 and 16 frames of 1/64 s and exact in binary, so strike times can be
// compared for equality.
constexpr float kDone = 0.25f;

// Start effects appear on the hero's own cell, cell effects on the cells of the walk, end effects
// where an obstacle stops it. A spec takes one such set per direction, in the order of the
// pattern.
SkillEffects Fx(std::vector<std::string> start, std::vector<std::string> cell, std::vector<std::string> end) {
  return SkillEffects{std::move(start), std::move(cell), std::move(end)};
}

struct ScriptTest : SkillBoard {
  template <class Script>
  Script* ScriptOf(BaseHero* hero) {
    return hero->GetComponent<Script>();
  }
  // The hero's skill events as a fresh skill start registers them.
  SkillEvents EventsOf(BaseHero* hero) {
    // Begins with an empty map, so the actions all come from the script. Looking up the base type
    // also finds the derived scripts.
    SkillEvents events;
    hero->GetComponent<HeroSkillBase>()->ShowVFXSkill(events);
    return events;
  }
  // The check comes first because events[name] would insert an empty action for an unknown name. A
  // failed ASSERT leaves this helper, not the test that called it.
  static void Fire(SkillEvents& events, const std::string& name) {
    ASSERT_TRUE(events.count(name)) << name;
    events[name]();
  }
  // The fixture puts the animator on the model, next to the state controller, not on the root.
  int OrderOf(BaseHero* hero) { return hero->stateController->GetComponent<RecordingAnimator>()->order; }
};

TEST_F(ScriptTest, EachScriptRegistersItsEventsAddIfAbsent) {
  Board("[[0,0]]");
  struct Case {
    const char* script;
    std::set<std::string> names;
  };
  const Case cases[] = {
      {"HeroSkillBase", {"spawn", "skill1"}},  {"VoruzoSkill", {"spawn", "skill1"}},
      {"DarorSkill", {"spawn", "skill1"}},     {"ViduzozavSkill", {"spawn", "skill1"}},
      {"VazuvSkill", {"spawn", "skill1"}},     {"DodidSkill", {"dash", "attack1", "move"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const SkillScriptKind* kind = HeroSkillScripts().Find(c.script);
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(std::set<std::string>(kind->events.begin(), kind->events.end()), c.names);
    // Made without a script, so that the one the table adds is the only one on the hero.
    BaseHero* hero = Hero({"[[[1,0]]]"}, 0, 0);
    SkillScriptSettings settings;
    // Goes by the kind's own list of settings, because Add refuses a name the script does not
    // have.
    for (const std::string& s : kind->settings) settings[s] = s == "impact" ? "fx_hit" : "fx_dash_trail";
    std::string error;
    Component* script = HeroSkillScripts().Add(hero->gameObject(), *kind, settings, &error);
    ASSERT_NE(script, nullptr) << error;
    EXPECT_STREQ(script->TypeName(), c.script);

    bool kept = false;
    const std::string first = *c.names.begin();
    // The set is sorted, so this is \"skill1\" for the common skill and \"attack1\" for
    // DodidSkill. The action put in beforehand must survive the registration.
    SkillEvents events{{first, [&kept] { kept = true; }}};
    hero->GetComponent<HeroSkillBase>()->ShowVFXSkill(events);
    std::set<std::string> got;
    for (const auto& [name, action] : events) got.insert(name);
    EXPECT_EQ(got, c.names);
    events[first]();
    EXPECT_TRUE(kept) << "an entry already present stays";
    engine.DestroyImmediate(hero->gameObject());
  }
  // ZazuriSkill is a marker carried by the effect templates and is not offered as a hero script.
  EXPECT_EQ(HeroSkillScripts().Find("ZazuriSkill"), nullptr);
  EXPECT_EQ(HeroSkillScripts().NameList(),
            "HeroSkillBase, VoruzoSkill, DarorSkill, DodidSkill, ViduzozavSkill or VazuvSkill");
}

TEST_F(ScriptTest, CommonSkillOfAHeroThatCannotTurnWalksEveryDirection) {
  Board("[[0,0,0,0,0,0,0],[0,0,0,0,0,0,0],[0,0,0,0,0,0,0],[0,0,0,0,0,0,0],[0,0,0,0,0,0,0]]");
  SkillSpec spec{"[[[1,0],[2,0],[3,0]],[[0,1]],[[-1,0]],[[0,-1]]]"};
  spec.canTurn = false;
  spec.hideModel = true;
  spec.delay = kD;
  spec.doneDelay = kDone;
  spec.effects = {Fx({}, {"fx_slam"}, {}), Fx({}, {"fx_fire"}, {}), Fx({}, {"fx_frost"}, {}),
                  Fx({}, {"fx_smoke"}, {})};
  BaseHero* hero = Hero<HeroSkillBase>(spec, 3, -2);
  HitProbe* far = Target(6, -2);
  HitProbe* below = Target(3, -3);

  SkillEvents events = EventsOf(hero);
  Fire(events, "spawn");
  // Just the first of the three cells to the right: the others follow one delay apart.
  EXPECT_EQ(Effects("fx_slam"), (Cells{{4, -2}})) << "each direction with its own effects";
  EXPECT_EQ(Effects("fx_fire"), (Cells{{3, -1}}));
  EXPECT_EQ(Effects("fx_frost"), (Cells{{2, -2}}));
  EXPECT_EQ(Effects("fx_smoke"), (Cells{{3, -3}}));
  EXPECT_EQ(hero->getSkillGridID(), 0) << "stepped once per direction, back where it began";

  const double t0 = Now();
  Fire(events, "skill1");
  EXPECT_FALSE(hero->gameObject()->activeSelf()) << "hidden while it strikes";
  // The first cell of a walk is struck at once, without a delay before it.
  EXPECT_EQ(below->hits.size(), 1u);
  // The fourth direction (one cell) reports at d + D; the first (three cells) runs on.
  Step(int((kD + kDone) / kDt) - 1);
  EXPECT_FALSE(hero->gameObject()->activeSelf());
  // The unit stands on the third cell, two delays of 0.125 s after the start: frame 16 of the 23
  // stepped so far.
  EXPECT_EQ(far->hits, (std::vector<double>{t0 + 2 * kD})) << "the walks go on while the hero is hidden";
  Step();
  // Frame 24, or 0.125 + 0.25 s. The walk to the right would report only at 3 * 0.125 + 0.25 =
  // 0.625 s, so the hero does not wait for the longest one.
  EXPECT_TRUE(hero->gameObject()->activeSelf());
}

TEST_F(ScriptTest, CommonSkillOfATurnableHeroUsesItsCurrentDirection) {
  Board("[[0,0,0],[0,0,0],[0,0,0]]");
  SkillSpec spec{"[[[1,0]],[[0,1]]]"};
  spec.hideModel = true;
  spec.effects = {Fx({}, {"fx_slam"}, {}), Fx({"fx_smoke"}, {"fx_fire"}, {})};
  BaseHero* hero = Hero<HeroSkillBase>(spec, 1, -1);
  HitProbe* right = Target(2, -1);
  HitProbe* up = Target(1, 0);
  // Moves the direction index from 0 to 1 before the events fire. Pattern and effects are both
  // picked by it, so fx_slam and the unit on the right, which belong to direction 0, must stay out
  // of it.
  hero->changeSkillGridID();

  SkillEvents events = EventsOf(hero);
  Fire(events, "spawn");
  EXPECT_EQ(Effects("fx_fire"), (Cells{{1, 0}}));
  EXPECT_EQ(Effects("fx_smoke"), (Cells{{1, -1}}));
  EXPECT_TRUE(Effects("fx_slam").empty());
  Fire(events, "skill1");
  EXPECT_TRUE(right->hits.empty());
  EXPECT_EQ(up->hits.size(), 1u);
  EXPECT_FALSE(hero->gameObject()->activeSelf());
  Step(2);  // a zero wait still lasts until the next frame, one per cell and one before the report
  EXPECT_TRUE(hero->gameObject()->activeSelf()) << "shown again once its one walk has reported";
}

TEST_F(ScriptTest, VoruzoAndDarorShowAndStrikeTheirPatternInOneGo) {
  struct Case {
    const char* name;
    bool voruzo;
    const char* level;
    const char* pattern;
    std::vector<Vec2> units;
    bool firstDead;  // the unit on the first listed cell is in the Die state
    // Where the cell effects, the end effects and Voruzo's impact effects are expected.
    Cells cellFx, endFx, impacts;
    std::vector<size_t> hitsPerUnit;
  };
  // An obstacle at (2, 0) takes the end effect and shields the unit behind it. A cell off the
  // board, (1, 1), still shows its effect and does not stop the walk to (2, 0). A dead unit is
  // still struck but gets no impact effect.
  const Case cases[] = {
      {"Voruzo, obstacle in the way", true, "[[0,0,-2,0]]", "[[[1,0],[2,0],[3,0]]]", {{1, 0}, {3, 0}}, false,
       {{1, 0}}, {{2, 0}}, {{1, 0}}, {1, 0}},
      {"Daror, obstacle in the way", false, "[[0,0,-2,0]]", "[[[1,0],[2,0],[3,0]]]", {{1, 0}, {3, 0}}, false,
       {{1, 0}}, {{2, 0}}, {}, {1, 0}},
      {"Voruzo, a cell off the board", true, "[[0,0,0]]", "[[[1,0],[1,1],[2,0]]]", {{2, 0}}, false,
       {{1, 0}, {1, 1}, {2, 0}}, {}, {{2, 0}}, {1}},
      {"Voruzo, a dead unit", true, "[[0,0,0]]", "[[[1,0],[2,0]]]", {{1, 0}, {2, 0}}, true,
       {{1, 0}, {2, 0}}, {}, {{2, 0}}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step(64);  // the previous case's effects have switched themselves off
    Board(c.level);
    SkillSpec spec{c.pattern};
    spec.effects = {Fx({"fx_smoke"}, {"fx_slam"}, {"fx_bomb"})};
    BaseHero* hero = c.voruzo ? Hero<VoruzoSkill>(spec, 0, 0) : Hero<DarorSkill>(spec, 0, 0);
    if (c.voruzo) ScriptOf<VoruzoSkill>(hero)->impact = EffectTemplates::Get(engine, "fx_hit");
    std::vector<HitProbe*> targets;
    for (Vec2 p : c.units) targets.push_back(Target(p.x, p.y));
    // Has to come before \"spawn\", which is when the impacts are placed.
    if (c.firstDead) targets[0]->stateController->SetState(CharacterState::Die, Action{}, Action{});

    SkillEvents events = EventsOf(hero);
    // No frame is stepped between the two events: the whole pattern shows at \"spawn\" and is
    // struck at \"skill1\".
    Fire(events, "spawn");
    EXPECT_EQ(Effects("fx_smoke"), (Cells{{0, 0}}));
    EXPECT_EQ(Effects("fx_slam"), c.cellFx);
    EXPECT_EQ(Effects("fx_bomb"), c.endFx);
    EXPECT_EQ(Effects("fx_hit"), c.impacts);
    EXPECT_EQ(OrderOf(hero), c.voruzo ? 1 : 0) << "lifted while his effects play";
    Fire(events, "skill1");
    // The strike puts Voruzo's drawing order back; Daror's was not raised.
    EXPECT_EQ(OrderOf(hero), 0);
    for (size_t i = 0; i < targets.size(); ++i) EXPECT_EQ(targets[i]->hits.size(), c.hitsPerUnit[i]) << i;
    engine.DestroyImmediate(hero->gameObject());
    for (HitProbe* t : targets) engine.DestroyImmediate(t->gameObject());
  }
}

TEST_F(ScriptTest, DodidDashesToTheLastCellBeforeAnObstacleAndComesBack) {
  struct Case {
    const char* name;
    const char* level;
    Vec2 hero;
    const char* pattern;
    bool isObstacle;
    Vec2 destination;
    // The model's x scale: 0.5 when the destination lies to the right, otherwise -0.5, which also
    // covers a dash straight up and no dash at all.
    float facing;
    Cells pathFx;
  };
  // In the second row the walk is not stopped by obstacles, so the effects reach (3, 0), yet he
  // still lands on (2, 0), as the obstacle itself is no place to stand.
  const Case cases[] = {
      {"flagged line", "[[0,0,0,-2,0]]", {0, 0}, "[[[1,0],[2,0],[3,0]]]", true, {2, 0}, 0.5f, {{1, 0}, {2, 0}}},
      {"unflagged line", "[[0,0,0,-2,0]]", {0, 0}, "[[[1,0],[2,0],[3,0]]]", false, {2, 0}, 0.5f,
       {{1, 0}, {2, 0}, {3, 0}}},
      {"off the board skipped", "[[0,0,0]]", {0, 0}, "[[[1,0],[1,1],[2,0]]]", true, {2, 0}, 0.5f, {{1, 0}, {2, 0}}},
      {"to the left", "[[0,0,0]]", {2, 0}, "[[[-1,0],[-2,0]]]", true, {0, 0}, -0.5f, {{1, 0}, {0, 0}}},
      {"straight up", "[[0],[0]]", {0, -1}, "[[[0,1]]]", true, {0, 0}, -0.5f, {{0, 0}}},
      {"nothing reachable", "[[0,-2]]", {0, 0}, "[[[1,0]]]", true, {0, 0}, -0.5f, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step(64);
    Board(c.level);
    SkillSpec spec{c.pattern};
    spec.isObstacle = c.isObstacle;
    // Dodid uses the two names for different things: the first along the path of the dash, the
    // second on the units he strikes.
    spec.effects = {Fx({}, {"fx_smoke", "fx_hit"}, {})};
    BaseHero* hero = Hero<DodidSkill>(spec, c.hero.x, c.hero.y);
    auto* dodid = ScriptOf<DodidSkill>(hero);
    std::string error;
    ASSERT_TRUE(dodid->ApplySettings({{"trail", "fx_dash_trail"}}, &error)) << error;
    // Standing units sit a little below their tile's centre, while the dash ends on the cell's
    // exact position. \"move\" must restore this value, not the cell.
    const Vec3 home = hero->transform()->position();

    Vec2 nearest;
    // With nothing to reach, the destination is the hero's own cell.
    dodid->findNearest(c.hero, hero, nearest);
    EXPECT_EQ(nearest, c.destination);

    SkillEvents events = EventsOf(hero);
    Fire(events, "dash");
    EXPECT_TRUE(dodid->_trail->activeSelf());
    EXPECT_FLOAT_EQ(hero->stateController->transform()->localScale().x, c.facing);
    // 0.2 s is 12.8 frames, so 16 are enough for the dash to finish.
    Step(16);  // the 0.2 s dash
    EXPECT_EQ(hero->transform()->position(), Vec3(c.destination.x, c.destination.y, 0));
    EXPECT_EQ(Effects("fx_smoke"), c.pathFx) << "path effects laid as the dash starts";
    Fire(events, "move");
    EXPECT_FALSE(dodid->_trail->activeSelf());
    EXPECT_EQ(hero->transform()->position(), home);
    engine.DestroyImmediate(hero->gameObject());
  }
}

TEST_F(ScriptTest, DodidStrikesEveryReachableCellAtOnceAndMarksTheHits) {
  struct Case {
    bool isObstacle;
    Cells cells;  // struck cells, each holding a unit here
    Cells hitFx;
  };
  // Units on (2, 0) and on the obstacle's far side (4, 0); (1, 0) stays empty.
  const Case cases[] = {
      {true, {{2, 0}}, {{2, 0}}},
      {false, {{2, 0}, {4, 0}}, {{2, 0}, {4, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isObstacle ? "flagged" : "unflagged");
    Step(64);
    Board("[[0,0,0,-2,0]]");
    SkillSpec spec{"[[[1,0],[2,0],[3,0],[4,0]]]"};
    spec.isObstacle = c.isObstacle;
    spec.effects = {Fx({}, {"fx_smoke", "fx_hit"}, {})};
    BaseHero* hero = Hero<DodidSkill>(spec, 0, 0);
    HitProbe* mid = Target(2, 0);
    HitProbe* beyond = Target(4, 0);
    SkillEvents events = EventsOf(hero);
    // Fired without a \"dash\" before it: the strikes start from the cell he stands on.
    Fire(events, "attack1");
    EXPECT_EQ(mid->hits.size(), 1u);
    EXPECT_EQ(beyond->hits.size(), c.isObstacle ? 0u : 1u);
    EXPECT_EQ(Effects("fx_hit"), c.hitFx);
    engine.DestroyImmediate(hero->gameObject());
    engine.DestroyImmediate(mid->gameObject());
    engine.DestroyImmediate(beyond->gameObject());
  }
}

TEST_F(ScriptTest, ViduzozavWalksEveryDirectionAndStopsAtObstacles) {
  // Hero at the bottom left; an obstacle two cells to his right, a unit two cells above.
  Board("[[0,0,0,0],[0,0,0,0],[0,0,-2,0]]");
  SkillSpec spec{"[[[1,0],[2,0],[3,0]],[[0,1],[0,2]]]"};
  spec.isObstacle = false;  // ignored: obstacles always stop his walks
  spec.delay = kD;
  spec.doneDelay = kDone;
  spec.effects = {Fx({}, {"fx_slam"}, {"fx_bomb"}), Fx({}, {"fx_fire"}, {"fx_bomb"})};
  BaseHero* hero = Hero<ViduzozavSkill>(spec, 0, -2);
  HitProbe* above = Target(0, 0);
  HitProbe* behindObstacle = Target(3, -2);

  SkillEvents events = EventsOf(hero);
  const double t0 = Now();
  Fire(events, "spawn");
  Fire(events, "skill1");
  EXPECT_EQ(Effects("fx_slam"), (Cells{{1, -2}}));
  EXPECT_EQ(Effects("fx_fire"), (Cells{{0, -1}}));
  // The obstacle is the second cell to the right, so the walk meets it one delay later.
  EXPECT_TRUE(Effects("fx_bomb").empty());
  EXPECT_TRUE(above->hits.empty());
  Step(int(kD / kDt));
  EXPECT_EQ(Effects("fx_bomb"), (Cells{{2, -2}})) << "end effects where the obstacle stops the right walk";
  EXPECT_EQ(Effects("fx_fire"), (Cells{{0, -1}, {0, 0}}));
  // The unit above is on the second cell of its direction, hence one delay after the start. Both
  // directions run side by side.
  EXPECT_EQ(above->hits, (std::vector<double>{t0 + kD}));
  // Long enough for the right walk to have struck (3, -2), due after two delays, had it gone on
  // past the obstacle.
  Step(64);
  EXPECT_TRUE(behindObstacle->hits.empty());
  EXPECT_EQ(hero->getSkillGridID(), 0);
}

TEST_F(ScriptTest, VazuvSpendsTimeOnlyOnUnitsAndHidesHisModel) {
  struct Case {
    const char* name;
    Cells units;  // on a line whose first cell is an obstacle
    float back;   // when the model shows again
  };
  // One delay for each unit on the line plus the closing delay: two units give 2 * 0.125 + 0.25 =
  // 0.5 s, or 32 frames, and an empty line just the closing 16.
  const Case cases[] = {
      {"one unit behind an obstacle", {{3, 0}}, kD + kDone},
      {"two units", {{2, 0}, {4, 0}}, 2 * kD + kDone},
      {"no unit on the line", {}, kDone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step(64);
    Board("[[0,-2,0,0,0]]");
    SkillSpec spec{"[[[1,0],[2,0],[3,0],[4,0]]]"};
    spec.hideModel = true;
    spec.delay = kD;
    spec.doneDelay = kDone;
    spec.effects = {Fx({"fx_smoke"}, {"fx_slam"}, {"fx_bomb"})};
    BaseHero* hero = Hero<VazuvSkill>(spec, 0, 0);
    std::vector<HitProbe*> targets;
    for (Vec2 p : c.units) targets.push_back(Target(p.x, p.y));
    // Vazuv hides this model object, unlike the common skill, which switches off the hero's root.
    GameObject* model = hero->stateController->gameObject();

    const double t0 = Now();
    SkillEvents events = EventsOf(hero);
    Fire(events, "spawn");
    Fire(events, "skill1");
    EXPECT_EQ(Effects("fx_smoke"), (Cells{{0, 0}}));
    // Empty cells and the obstacle cost nothing: the first unit is reached at once.
    EXPECT_EQ(Effects("fx_slam"), (c.units.empty() ? Cells{} : Cells{c.units[0]}));
    EXPECT_FALSE(model->activeSelf());
    EXPECT_TRUE(hero->gameObject()->activeSelf()) << "his root keeps the walks going";
    Step(int(kD / kDt));
    EXPECT_EQ(Effects("fx_slam"), c.units) << "then one cell with a unit per delay";
    // Together with the 8 frames above this stops one short of the return: for two units 8 + 23 =
    // 31, and the single step further down makes 32.
    Step(int((c.back - kD) / kDt) - 1);
    EXPECT_FALSE(model->activeSelf());
    // Unit i is struck i delays after the start, however many empty cells lie before it.
    for (size_t i = 0; i < targets.size(); ++i)
      EXPECT_EQ(targets[i]->hits, (std::vector<double>{t0 + double(i) * kD})) << i;
    Step();
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(Effects("fx_bomb").empty()) << "no end effects";
    engine.DestroyImmediate(hero->gameObject());
    for (HitProbe* t : targets) engine.DestroyImmediate(t->gameObject());
  }
}

TEST_F(ScriptTest, EffectTemplatesPlayOnceAndReturnToThePool) {
  GameObject* slam = EffectTemplates::Get(engine, "fx_slam");
  ASSERT_NE(slam, nullptr);
  EXPECT_EQ(EffectTemplates::Get(engine, "fx_slam"), slam) << "built once per engine";
  // The number after @ is a turn built into the template, so it has a template of its own beside
  // the plain fx_arrow.
  GameObject* turned = EffectTemplates::Get(engine, "fx_arrow@90");
  ASSERT_NE(turned, nullptr);
  GameObject* upright = FxPooling::Instance()->GetFx(turned, {0, 0}, 0);
  EXPECT_FLOAT_EQ(upright->GetComponentInChildren<SpriteRenderer>()->transform()->rotation(), 90)
      << "the named turn shows even when placed without rotation";

  FxPooling* pool = FxPooling::Instance();
  GameObject* a = pool->GetFx(slam, {1, 2}, 0);
  const float life = slam->GetComponent<TimedEffect>()->duration;
  // One frame short of the effect's life. The two steps below then carry it over the end with a
  // frame to spare.
  Step(int(life / kDt) - 1);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_LT(a->GetComponentInChildren<SpriteRenderer>()->color.a, 1) << "fading out";
  Step(2);
  EXPECT_FALSE(a->activeSelf()) << "switched itself off";
  // The faded instance comes back from the pool, so taking it out has to restore its opacity and
  // its scale; otherwise the second use would start invisible.
  GameObject* b = pool->GetFx(slam, {3, 4}, 0);
  EXPECT_EQ(a, b) << "reused";
  EXPECT_EQ(pool->InstanceCount(slam), 1u);
  EXPECT_FLOAT_EQ(b->GetComponentInChildren<SpriteRenderer>()->color.a, 1) << "plays afresh";
  EXPECT_EQ(b->transform()->localScale(), slam->transform()->localScale());

  GameObject* spark = EffectTemplates::Get(engine, "fx_spark");
  ASSERT_NE(spark, nullptr);
  GameObject* burst = pool->GetFx(spark, {0, 0}, 0);
  Step(64);
  EXPECT_FALSE(burst->activeSelf());

  const int errors = engine.log().errorCount();
  // Three calls but two different bad names: the repeated fx_nothing returns null again without a
  // second report. A known effect with a turn that is no number is refused, not shown unturned.
  EXPECT_EQ(EffectTemplates::Get(engine, "fx_nothing"), nullptr);
  EXPECT_EQ(EffectTemplates::Get(engine, "fx_arrow@up"), nullptr);
  EXPECT_EQ(EffectTemplates::Get(engine, "fx_nothing"), nullptr);
  EXPECT_EQ(engine.log().errorCount(), errors + 2) << "each bad name reported once";
}

TEST_F(ScriptTest, EffectInstancesCarryTheSkillEffectMarkersAndTakeTheirPartsWithThem) {
  for (const char* name : {"fx_slam", "fx_spark", "fx_hit"}) {
    SCOPED_TRACE(name);
    GameObject* tpl = EffectTemplates::Get(engine, name);
    ASSERT_NE(tpl, nullptr);
    EXPECT_NE(tpl->GetComponent<SkillEffectController>(), nullptr);
    EXPECT_NE(tpl->GetComponent<ZazuriSkill>(), nullptr);
    EXPECT_EQ(tpl->GetComponent<HitEffectController>() != nullptr, std::string(name) == "fx_hit");
  }
  // An instance that is destroyed runs its end action and destroys its companion and parts.
  GameObject* hit = FxPooling::Instance()->GetFx(EffectTemplates::Get(engine, "fx_hit"), {0, 0}, 0);
  auto* controller = hit->GetComponent<SkillEffectController>();
  int ended = 0;
  controller->SetEndSkill([&ended] { ++ended; });
  // Held by a reference that turns false once the object is destroyed; a plain pointer could not
  // be asked.
  ObjRef companion = engine.CreateObject("companion");
  GameObject* holder = engine.CreateObject("holder");
  controller->effect = companion;
  controller->skills = {holder->AddComponent<SpriteRenderer>()};
  engine.Destroy(hit);
  // Destroy is carried out with the frame, so the end action and the clean-up are checked after a
  // step.
  Step();
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(companion);
  // Of the listed parts just the component goes; the object that held it lives on.
  EXPECT_EQ(holder->GetComponent<SpriteRenderer>(), nullptr);
}

TEST_F(ScriptTest, ArrowShuttlesAlongItsDirectionAndHidesItself) {
  GameObject* hero = engine.CreateObject("hero");
  hero->transform()->SetPosition({2, -1, 0});
  GameObject* arrowObject = engine.CreateObject("arrow", hero);
  // Kept inactive until it is turned, because activation works out origin and target from the
  // rotation it finds. From the hero's y of -1: origin -1 + 0.3 = -0.7, target -0.7 + 0.2 = -0.5.
  arrowObject->SetActive(false);
  auto* arrow = arrowObject->AddComponent<arrowDir>();
  arrowObject->transform()->SetRotation(90);
  arrowObject->SetActive(true);
  EXPECT_NEAR(arrow->origin.x, 2, 1e-6);
  EXPECT_NEAR(arrow->origin.y, -0.7f, 1e-6) << "0.3 above its parent";
  EXPECT_NEAR(arrow->target.y, -0.5f, 1e-6) << "0.2 out along the way it points";

  // 10 units a second, 0.15625 a frame: the far point on the second frame, exactly.
  Step();
  EXPECT_NEAR(arrowObject->transform()->position().y, -0.7f + 0.15625f, 1e-6);
  // The first step reached -0.54375. A whole second step would end at -0.3875, so the arrow is
  // stopped on the target.
  Step();
  EXPECT_EQ(arrowObject->transform()->position().xy(), arrow->target);
  EXPECT_EQ(arrow->backPoint, arrow->origin) << "turns at the far point";
  Step();
  EXPECT_NEAR(arrowObject->transform()->position().y, -0.5f - 0.15625f, 1e-6);

  // Hidden 10 s after its last activation; a re-activation restarts the wait.
  Step(64 * 6);
  arrowObject->SetActive(false);
  EXPECT_FALSE(arrow->autoDeactivationRunning());
  arrowObject->SetActive(true);
  EXPECT_TRUE(arrow->autoDeactivationRunning());
  // Counted from the second activation: 639 frames leave it showing and the 640th, at exactly 10
  // s, hides it.
  Step(64 * 10 - 1);
  EXPECT_TRUE(arrowObject->activeSelf());
  Step();
  EXPECT_FALSE(arrowObject->activeSelf());
}

TEST_F(ScriptTest, ScriptSettingsAreEffectNames) {
  Board("[[0]]");
  BaseHero* hero = Hero({"[[[1,0]]]"}, 0, 0);
  const SkillScriptTable& table = HeroSkillScripts();
  const SkillScriptKind& kind = *table.Find("VoruzoSkill");
  std::string error;
  // The table returns a plain component; the cast holds because the kind found above is
  // VoruzoSkill. Add also applies the settings, so the effect name is already a template when it
  // returns.
  auto* voruzo = static_cast<VoruzoSkill*>(table.Add(hero->gameObject(), kind, {{"impact", "fx_hit"}}, &error));
  ASSERT_NE(voruzo, nullptr) << error;
  EXPECT_EQ(voruzo->impact.get(), EffectTemplates::Get(engine, "fx_hit"));
  // A setting the script does have, but with an effect that does not exist: the error names both.
  EXPECT_FALSE(voruzo->ApplySettings({{"impact", "fx_nothing"}}, &error));
  EXPECT_EQ(error, "setting 'impact': no effect 'fx_nothing'");
  // An unknown setting makes Add return null. ApplySettings on a script already in place refuses
  // it as well.
  EXPECT_EQ(table.Add(hero->gameObject(), kind, {{"trail", "fx_dash_trail"}}, &error), nullptr);
  EXPECT_EQ(error, "setting 'trail': not a setting of VoruzoSkill");
  EXPECT_FALSE(voruzo->ApplySettings({{"trail", "fx_dash_trail"}}, &error));
  EXPECT_EQ(error, "setting 'trail': not a setting of VoruzoSkill");
}

}  // namespace
}  // namespace gg::test
