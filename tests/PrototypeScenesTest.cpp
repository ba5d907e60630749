// The test scenes outside the game's flow, loaded headless: each comes up from the build list
// with its title and no error; the line-up puts units on their slots; the dash demo goes out
// and comes back once per attack; the dash effect reaches its mark and ends with its animation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/SkeletonAnimation.h"
#include "platform/ui/Text.h"
#include "prototypes/DodidDash.h"
#include "prototypes/DodidDashLauncher.h"
#include "prototypes/DodidDashScene.h"
#include "prototypes/DodidDemoDash.h"
#include "prototypes/DodidDemoDashScene.h"
#include "prototypes/HeroesDatas.h"
#include "prototypes/HeroesDatasScene.h"
#include "prototypes/PrototypeSceneKit.h"
#include "prototypes/ReferencedFrom.h"
#include "runner/BuildList.h"
#include "units/BaseEnemy.h"
#include "units/BaseHero.h"
#include "units/CharacterStateController.h"

namespace gg {
namespace {

// A fixture owns one engine per test, registers and loads a scene, and pushes hand-made input
// through it at a fixed frame length. What happened is then read back from the live components and
// from log records kept in the trace. Scene setup takes two frames, so a test either goes through
// the helper that runs both or steps them itself to see the state in between. Time is counted in
// whole frames, and the checks sit between the moments of an animation with a few frames to spare.
constexpr float kDt = 1.0f / 64;  // exact in binary, so times add up without drift

class PrototypeScenes : public ::testing::Test {
 protected:
  // The log helper reads back kept trace records, so keeping must be on before a scene loads or
  // its setup errors would be lost to the tests.
  PrototypeScenes() : engine(Config()) { engine.trace().KeepInMemory(true); }

  // Static because it runs in the constructor's initializer list, before the engine member exists.
  static EngineConfig Config() {
    EngineConfig c;
    c.contentDir = GG_SOURCE_DIR "/content";
    c.echoLog = false;
    return c;
  }

  // Loads the scene and runs the frame that builds it and the one that starts it.
  void Load(const std::string& name, SceneSetup setup) {
    engine.scenes().AddToBuild(name, std::move(setup));
    ASSERT_TRUE(engine.scenes().LoadScene(name));
    Step(2);
  }
  // The same input is repeated on every frame. A press that should count once therefore goes in a
  // single-frame call, followed by frames with the press flag off.
  void Step(int frames = 1, InputFrame in = {}) {
    for (int i = 0; i < frames; ++i) engine.Frame(in, kDt);
  }
  // Rounds to the nearest whole frame: 0.38 s is 24.32 frames and runs 24 (0.375 s), while 0.15 s
  // is 9.6 and runs 10 (0.156 s).
  void StepSeconds(float seconds, InputFrame in = {}) { Step(int(seconds / kDt + 0.5f), in); }

  // Held and pressed are separate so that a button kept down after its first frame can be told
  // from a fresh click.
  static InputFrame Pointer(Vec2 screen, bool held, bool pressed) {
    InputFrame in;
    in.hasPointer = true;
    in.pointerX = screen.x;
    in.pointerY = screen.y;
    in.buttonDown = held;
    in.pressedThisFrame = pressed;
    return in;
  }
  static InputFrame Key(const std::string& key) {
    InputFrame in;
    in.keysDown = {key};
    return in;
  }

  // Matches the level exactly and keeps the order of logging, so a test can compare the whole list
  // and catch an extra message as well as a missing one.
  std::vector<std::string> Logged(const std::string& level) {
    std::vector<std::string> out;
    for (const auto& e : engine.trace().kept())
      if (e["ev"] == "log" && e["level"] == level) out.push_back(e["text"].get<std::string>());
    return out;
  }

  Engine engine;
};

// ---- Every scene from the build list ----

TEST_F(PrototypeScenes, EachComesUpFromTheBuildListWithItsTitleAndNoError) {
  RegisterBuildList(engine);
  // One engine serves all four scenes and its error count is not reset between them, so an error
  // in one also fails the check for those after it. ReferencedFrom has to stay last, because the
  // check after the loop looks for its object in the scene still loaded.
  for (const char* name : {"HeroesDatas", "DodidDemoDash", "DodidDash", "ReferencedFrom"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine.scenes().LoadScene(name));
    StepSeconds(1.5f);
    EXPECT_EQ(engine.log().errorCount(), 0) << (Logged("error").empty() ? "" : Logged("error").front());
    GameObject* title = engine.Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<Text>()->text, name);
    EXPECT_NE(engine.mainCamera(), nullptr);
  }
  EXPECT_NE(engine.FindObjectOfType<ReferencedFrom>(), nullptr) << "the marker scene shows its marked object";
}

// ---- HeroesDatas ----

void ExpectOnSlot(const Ref<BaseUnit>& unit, const ObjRef& slot, const UnitInfoPtr& info, const char* tag,
                  int layer) {
  ASSERT_TRUE(unit) << info->nameHero;
  GameObject* o = unit->gameObject();
  EXPECT_EQ(o->parent(), slot.get()) << info->nameHero;
  EXPECT_EQ(o->name(), info->nameHero);
  EXPECT_EQ(unit->UnitInfo, info);
  EXPECT_EQ(o->layer(), layer);
  EXPECT_EQ(o->GetComponentInChildren<CharacterStateController>()->gameObject()->tag(), tag);
  Vec3 at = o->transform()->position(), want = slot->transform()->position();
  EXPECT_FLOAT_EQ(at.x, want.x);
  EXPECT_FLOAT_EQ(at.y, want.y);
}

TEST_F(PrototypeScenes, HeroesDatasSceneLinesUpTheFirstFiveHeroesAndTheEnemiesOnTheirSlots) {
  Load("HeroesDatas", SetupHeroesDatasScene);
  HeroesDatas* datas = HeroesDatas::Instance();
  ASSERT_NE(datas, nullptr);
  ASSERT_GT(datas->fighterInfos.size(), HeroesDatas::kMaxUnits) << "the shipped heroes outnumber the slots";
  ASSERT_EQ(datas->baseUnits.size(), 5u);
  // Unit, slot and info share one index, so a unit placed out of order fails here even if the
  // count is right.
  for (size_t k = 0; k < 5; ++k) ExpectOnSlot(datas->baseUnits[k], datas->poses[k], datas->fighterInfos[k], "Player", 3);
  EXPECT_EQ(engine.FindObjectsOfType<BaseHero>().size(), 5u) << "the sixth hero is not made";

  ASSERT_EQ(datas->enemiesUnits.size(), datas->enemiesInfos.size());
  for (size_t k = 0; k < datas->enemiesUnits.size(); ++k)
    ExpectOnSlot(datas->enemiesUnits[k], datas->eposes[k], datas->enemiesInfos[k], "Enemy", 2);
  EXPECT_EQ(engine.FindObjectsOfType<BaseEnemy>().size(), datas->enemiesInfos.size());
}

UnitInfoPtr Info(const std::string& name, Faction faction, const char* skeleton) {
  auto info = std::make_shared<UnitInfo>();
  info->nameHero = name;
  info->Faction = faction;
  info->spineInfo.dataAsset = skeleton;
  return info;
}

// Each slot gets its own x (0, 1, 2 and so on), so a unit standing on the wrong slot of a row
// shows up in the position check.
std::vector<ObjRef> Slots(Engine& e, GameObject* parent, int n) {
  std::vector<ObjRef> slots;
  for (int i = 0; i < n; ++i) {
    GameObject* s = e.CreateObject("slot" + std::to_string(i), parent);
    s->transform()->SetPosition({float(i), 0, 0});
    slots.push_back(s);
  }
  return slots;
}

TEST_F(PrototypeScenes, HeroesDatasCapsAtFiveSlotsLeavesEmptyEntriesEmptyAndReportsAMissingSlot) {
  std::vector<UnitInfoPtr> heroes;
  // Seven entries with a gap at index 2 test both limits at once: indices 0, 1, 3 and 4 make
  // units, 2 stays empty, and 5 and 6 lie past the five slots. Four heroes result, so the gap is
  // not filled by a later entry.
  for (int i = 0; i < 7; ++i) heroes.push_back(i == 2 ? nullptr : Info("H" + std::to_string(i), Faction::Hero, "hero_tiko"));
  std::vector<UnitInfoPtr> enemies = {Info("E0", Faction::Enemy, "enemy_goblin"), Info("E1", Faction::Enemy, "enemy_goblin")};
  // The lists are captured by reference, so they must outlive the frames in which the setup runs.
  Load("Lineup", [&](Engine& e) {
    MakeFactionCreater(e);
    GameObject* root = e.CreateObject("Lineup");
    auto* d = root->AddComponent<HeroesDatas>();
    d->poses = Slots(e, root, 5);
    d->eposes = Slots(e, root, 1);  // one slot short
    d->fighterInfos = heroes;
    d->enemiesInfos = enemies;
  });
  HeroesDatas* d = HeroesDatas::Instance();
  ASSERT_NE(d, nullptr);
  ASSERT_EQ(d->baseUnits.size(), 5u);
  EXPECT_FALSE(d->baseUnits[2]) << "an empty entry leaves its slot empty";
  for (size_t k : {0u, 1u, 3u, 4u}) ExpectOnSlot(d->baseUnits[k], d->poses[k], heroes[k], "Player", 3);
  EXPECT_EQ(engine.FindObjectsOfType<BaseHero>().size(), 4u) << "entries 5 and 6 make nothing";

  // The result keeps one entry per enemy info, so the enemy without a slot is an empty reference
  // at index 1 and not a shorter list.
  ASSERT_EQ(d->enemiesUnits.size(), 2u);
  ExpectOnSlot(d->enemiesUnits[0], d->eposes[0], enemies[0], "Enemy", 2);
  EXPECT_FALSE(d->enemiesUnits[1]);
  EXPECT_EQ(Logged("error"), std::vector<std::string>{"HeroesDatas: no enemy slot 1 for 'E1'; not placed"});
}

TEST_F(PrototypeScenes, HeroesDatasWithoutAUnitCreatorMakesNothingAndSaysSo) {
  Load("Lineup", [](Engine& e) {
    GameObject* root = e.CreateObject("Lineup");
    auto* d = root->AddComponent<HeroesDatas>();
    d->poses = Slots(e, root, 1);
    d->fighterInfos = {Info("H0", Faction::Hero, "hero_tiko")};
  });
  // The bounds-checked access also requires that the slot's entry exists, though nothing was made
  // for it.
  EXPECT_FALSE(HeroesDatas::Instance()->baseUnits.at(0));
  EXPECT_EQ(Logged("error"), std::vector<std::string>{"CreaterController == null"});
}

// ---- DodidDemoDash ----

class DemoDash : public PrototypeScenes {
 protected:
  // A fatal failure here makes the test framework skip the test body, so the tests can use the
  // pointers unchecked. The listener is added after loading and counts only starts of the attack
  // animation.
  void SetUp() override {
    Load("DodidDemoDash", SetupDodidDemoDashScene);
    demo = engine.FindObjectOfType<DodidDemoDash>();
    ASSERT_NE(demo, nullptr);
    ASSERT_TRUE(demo->spine);
    demo->spine->AddStartListener([this](const std::string& anim) {
      if (anim == "attack") ++attacks;
    });
    hero = demo->spine->transform();
  }
  bool Shown(const ObjRef& o) const { return o->activeSelf(); }
  // Counts strikes, which are logged partway through an attack, whereas the listener's counter
  // counts starts. Comparing the two shows whether each started attack also landed.
  int AttackLogs() {
    int n = 0;
    for (const auto& t : Logged("info")) n += t == "attack";
    return n;
  }
  // The second frame has no pointer at all, which releases the button so that the click cannot
  // chain into another attack.
  void Click() {
    Step(1, Pointer({540, 960}, true, true));
    Step(1, {});
  }

  DodidDemoDash* demo = nullptr;
  Transform* hero = nullptr;
  int attacks = 0;
};

TEST_F(DemoDash, AClickDashesOutStrikesComesBackAndIdlesAgain) {
  const Vec3 origin = demo->originPos;
  const Vec3 restWorld = hero->position();
  EXPECT_EQ(demo->spine->CurrentAnimation(), "idle");
  EXPECT_FALSE(Shown(demo->trail) || Shown(demo->fxCharge) || Shown(demo->fxImpact));

  Click();
  EXPECT_TRUE(demo->isAttacking);
  EXPECT_EQ(demo->spine->CurrentAnimation(), "attack");
  EXPECT_TRUE(Shown(demo->trail) && Shown(demo->fxCharge));
  EXPECT_FALSE(Shown(demo->fxImpact));

  // With the two frames of the click this makes 26 frames, about 0.41 s: past the end of the way
  // out and still short of the strike.
  StepSeconds(0.38f);  // out after 0.333 s; the strike event comes at 0.45 s
  EXPECT_FLOAT_EQ(hero->localPosition().x, origin.x + 3);
  EXPECT_FLOAT_EQ(hero->localPosition().y, origin.y - 3);
  EXPECT_GT(hero->position().x, restWorld.x) << "not flipped: the dash goes right";
  EXPECT_FALSE(Shown(demo->fxImpact));
  EXPECT_EQ(AttackLogs(), 0);

  StepSeconds(0.15f);
  EXPECT_TRUE(Shown(demo->fxImpact));
  EXPECT_FALSE(Shown(demo->fxCharge));
  EXPECT_EQ(AttackLogs(), 1);
  EXPECT_TRUE(Shown(demo->trail)) << "the trail stays until the move event";

  // Now 62 frames, about 0.97 s, have run: the hero is back, but the attack still counts as
  // running until its animation ends.
  StepSeconds(0.4f);  // the move event at 0.8 s, back in 0.1 s
  EXPECT_FALSE(Shown(demo->trail));
  EXPECT_FLOAT_EQ(hero->localPosition().x, origin.x);
  EXPECT_FLOAT_EQ(hero->localPosition().y, origin.y);
  EXPECT_TRUE(demo->isAttacking);

  StepSeconds(0.15f);  // the attack animation lasts 1 s
  EXPECT_FALSE(demo->isAttacking);
  EXPECT_EQ(demo->spine->CurrentAnimation(), "idle");
  EXPECT_FALSE(Shown(demo->fxImpact));
  EXPECT_EQ(attacks, 1);
}

TEST_F(DemoDash, HoldingTheButtonChainsAttacksWithoutRestartingOne) {
  Step(1, Pointer({540, 960}, true, true));
  // 161 frames are about 2.52 s. The third attack starts near 2 s and strikes near 2.45 s, so a
  // noticeably shorter run would miss its log line.
  StepSeconds(2.5f, Pointer({540, 960}, true, false));
  EXPECT_EQ(attacks, 3) << "one attack a second, each run to its end";
  EXPECT_EQ(AttackLogs(), 3);
}

TEST_F(DemoDash, TheFlipKeyTurnsTheDashOnceAnAttack) {
  const float restX = hero->position().x;
  Step(1, Key(DodidDemoDash::kFlipKey));
  EXPECT_TRUE(demo->isDashingLeft);
  EXPECT_FLOAT_EQ(demo->flip->transform()->localScale().x, -1);
  StepSeconds(0.2f);
  Step(1, Key(DodidDemoDash::kFlipKey));  // during the attack: ignored
  EXPECT_TRUE(demo->isDashingLeft);
  EXPECT_EQ(attacks, 1);
  // About 0.44 s after the first key press, between reaching the far point and the move event that
  // sends the hero back.
  StepSeconds(0.2f);
  EXPECT_FLOAT_EQ(hero->position().x, restX - 3) << "flipped: the dash goes left";

  StepSeconds(0.7f);
  ASSERT_FALSE(demo->isAttacking);
  Step(1, Key(DodidDemoDash::kFlipKey));
  EXPECT_FALSE(demo->isDashingLeft);
  EXPECT_FLOAT_EQ(demo->flip->transform()->localScale().x, 1);
  Step(1);  // the skeleton reports the start on its next step
  EXPECT_EQ(attacks, 2);
}

// ---- DodidDash ----

TEST_F(PrototypeScenes, DodidDashHiddenUntilItTakesItsMarkThenReachesItAndEndsWithItsAnimation) {
  // Loaded by hand because the helper would also run the starting frame, and the hidden state
  // before it could not be seen.
  engine.scenes().AddToBuild("DodidDash", SetupDodidDashScene);
  ASSERT_TRUE(engine.scenes().LoadScene("DodidDash"));
  Step(1);  // built and awake, not started
  DodidDash* dash = engine.FindObjectOfType<DodidDash>();
  ASSERT_NE(dash, nullptr);
  SkeletonAnimation* mesh = dash->GetComponent<SkeletonAnimation>();
  EXPECT_EQ(mesh->color.a, 0) << "hidden until it dashes";
  ObjRef target = engine.Find("Target");
  ASSERT_TRUE(target);
  EXPECT_EQ(target->tag(), DodidDash::kTargetTag);
  // Copied now, because the mark no longer exists when the arrival is checked.
  const Vec3 goal = target->transform()->position();

  Step(1);
  EXPECT_TRUE(dash->isDashing);
  EXPECT_EQ(dash->_target.get(), target.get());
  EXPECT_EQ(target->tag(), "Untagged") << "a mark is taken once";
  EXPECT_EQ(mesh->color.a, 1);
  EXPECT_FLOAT_EQ(dash->transform()->localScale().x, 0.5f) << "the mark is to its right";
  EXPECT_FLOAT_EQ(dash->origin.x, -1.5f);

  // A reference that turns false once its object is destroyed. The raw component pointer gives no
  // such sign, so this is tested before each later use of it.
  ObjRef self = dash->gameObject();
  StepSeconds(0.55f);
  ASSERT_TRUE(self);
  EXPECT_FLOAT_EQ(dash->transform()->position().x, goal.x);
  EXPECT_FLOAT_EQ(dash->transform()->position().y, goal.y);
  EXPECT_FALSE(target) << "the mark is destroyed on arrival";
  StepSeconds(0.5f);
  EXPECT_FALSE(self) << "gone with the end of its animation";
}

TEST_F(PrototypeScenes, DodidDashWithoutAMarkStaysHiddenAndEndsWhereItStood) {
  Load("DodidDash", SetupDodidDashScene);
  // The first dash has used up its mark by then, so the new one finds none to take.
  StepSeconds(1.2f);  // the scene's first dash is over
  auto* launcher = engine.FindObjectOfType<DodidDashLauncher>();
  ASSERT_NE(launcher, nullptr);
  GameObject* lone = engine.Instantiate(launcher->dashPrefab.get(), {1, 1, 0}, 0);
  ObjRef self = lone;
  Step(2);
  DodidDash* dash = lone->GetComponent<DodidDash>();
  EXPECT_FALSE(dash->isDashing);
  EXPECT_EQ(lone->GetComponent<SkeletonAnimation>()->color.a, 0);
  StepSeconds(1.0f);
  EXPECT_FALSE(self);
}

TEST_F(PrototypeScenes, DodidDashSceneSendsANewDashToEachClickOnceTheLastHasGone) {
  Load("DodidDash", SetupDodidDashScene);
  Camera* cam = engine.mainCamera();
  struct Case { Vec2 world; float facing; };
  // One mark lies to the left and one to the right, so both signs of the facing scale are covered.
  for (const Case& c : {Case{{-2, 1}, -0.5f}, Case{{1, -1}, 0.5f}}) {
    SCOPED_TRACE(c.world.x);
    // Lets the running dash finish first: the scene's own in the first round, the previous case's
    // in the second.
    StepSeconds(1.2f);
    ASSERT_EQ(engine.FindObjectOfType<DodidDash>(), nullptr);
    // The world point is turned into pixels for the pointer and back by the scene, so the arrival
    // is compared with a small tolerance and not exactly.
    Vec3 px = cam->WorldToScreenPoint({c.world.x, c.world.y, 0});
    Step(1, Pointer({px.x, px.y}, true, true));
    Step(1, Pointer({px.x, px.y}, false, false));
    std::vector<DodidDash*> dashes = engine.FindObjectsOfType<DodidDash>();
    ASSERT_EQ(dashes.size(), 1u);
    Step(1, Pointer({px.x, px.y}, true, true));  // a second click while it runs: nothing new
    EXPECT_EQ(engine.FindObjectsOfType<DodidDash>().size(), 1u);
    EXPECT_TRUE(dashes[0]->isDashing);
    EXPECT_FLOAT_EQ(dashes[0]->transform()->localScale().x, c.facing);
    StepSeconds(0.55f);
    EXPECT_NEAR(dashes[0]->transform()->position().x, c.world.x, 1e-4);
    EXPECT_NEAR(dashes[0]->transform()->position().y, c.world.y, 1e-4);
  }
}

}  // namespace
}  // namespace gg
