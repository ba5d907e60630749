// Units built in code for the unit tests: an engine with a fixture skeleton registered in the
// skeleton cache (state animations, skill animations carrying events, a closing animation),
// unit objects assembled as the game's templates are (root: unit component and hit points;
// "Model" child: skeleton, state holder, animation driver, skill starter), a stand-in for the
// in-game menu, and frame stepping at an exact binary step.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/PlayEvents.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"
#include "units/BaseEnemy.h"
#include "units/BaseHero.h"
#include "units/CharacterStateController.h"
#include "units/HPController.h"
#include "units/HeroBarGhost.h"
#include "units/SkillController.h"
#include "units/SpineAnimationController.h"
#include "units/SpriteContentSizeFitter.h"
#include "units/UnitInfo.h"
#include "units/UnitManager.h"
#include "units/UnitTrace.h"

namespace gg::test {

// Durations and event times are multiples of the frame step, so they land on whole frames.
// "skill" fires spawn then skill1; "skill_rev" the other way round; "skill_twice" fires spawn
// twice.
inline const char* kFixtureSkeleton = R"({
  "bones": [ { "name": "root" } ],
  "animations": {
    "idle":        { "duration": 1.0 },
    "idle2":       { "duration": 0.5 },
    "hurt":        { "duration": 0.25 },
    "die":         { "duration": 0.5 },
    "stun":        { "duration": 0.25 },
    "skill":       { "duration": 0.5, "events": [ {"time": 0.125, "name": "spawn"}, {"time": 0.25, "name": "skill1"} ] },
    "skill_rev":   { "duration": 0.5, "events": [ {"time": 0.125, "name": "skill1"}, {"time": 0.25, "name": "spawn"} ] },
    "skill_twice": { "duration": 0.5, "events": [ {"time": 0.125, "name": "spawn"}, {"time": 0.25, "name": "spawn"} ] },
    "outro":       { "duration": 0.25 },
    "long":        { "duration": 2.0 }
  }
})";

// A bar button that remembers what it was given.
struct FakeHeroButton : ComponentT<FakeHeroButton> {
  UnitInfoPtr info;
  bool collab = false;
  float alpha = 1;
};

// The hero bar as the unit manager meets it: hears the play events as the real bar does
// (records the bar, takes heroes sent back, counts end panels), lends buttons (reusing
// inactive ones, like the real bar) and answers the see-through ghost.
struct FakeBar : ComponentT<FakeBar, HeroBarGhost> {
  std::vector<UnitInfoPtr> bar;
  std::vector<Ref<FakeHeroButton>> buttons;
  Ref<FakeHeroButton> ghost;
  int endPanels = 0;

  // Subscribes to `events` and answers `units`' ghost questions.
  void Join(PlayEvents& events, UnitManager& units) {
    units.barGhost = this;
    Ref<FakeBar> self = this;
    Ref<UnitManager> roster = &units;
    events.Subscribe([self, roster](const PlayEventData& e) {
      FakeBar* b = self.get();
      if (!b) return;
      if (e.kind == PlayEvent::LevelLoaded && roster) b->bar = roster->BarHeroes();
      if (e.kind == PlayEvent::HeroSentBack)
        if (auto* hero = dynamic_cast<BaseHero*>(e.unit)) b->Lend(hero->UnitInfo, true)->alpha = 1;
      if (e.kind == PlayEvent::LevelEnded) ++b->endPanels;
    });
  }
  FakeHeroButton* Lend(const UnitInfoPtr& u, bool isCollab) {
    FakeHeroButton* b = nullptr;
    for (auto& r : buttons)
      if (r && !r->gameObject()->activeSelf()) b = r.get();
    if (!b) {
      b = engine()->CreateObject("button", gameObject())->AddComponent<FakeHeroButton>();
      buttons.push_back(b);
    }
    b->gameObject()->SetActive(true);
    b->info = u;
    b->collab = isCollab;
    return b;
  }
  void ShowGhost(const UnitInfoPtr& hero) override {
    if (ghost && ghost->gameObject()->activeSelf()) ghost->alpha = 0.5f;
    else ghost = Lend(hero, false);
  }
  void HideGhost() override {
    if (ghost) ghost->gameObject()->SetActive(false);
    ghost = nullptr;
  }
  int ActiveButtons() const {
    int n = 0;
    for (auto& r : buttons) n += r && r->gameObject()->activeSelf();
    return n;
  }
};

struct UnitFixture : ::testing::Test {
  static constexpr float kDt = 1.0f / 64;

  static EngineConfig Config() {
    EngineConfig c;
    c.echoLog = false;
    return c;
  }
  Engine engine{Config()};

  void SetUp() override {
    engine.scenes().AddToBuild("Main", [](Engine&) {});
    engine.scenes().LoadScene(0);
    DrawSystem::Of(engine).skeletons().Add("fixture", kFixtureSkeleton);
    engine.trace().KeepInMemory(true);
    Step();
  }

  void Step(int frames = 1, const InputFrame& in = {}) {
    for (int i = 0; i < frames; ++i) engine.Frame(in, kDt);
  }
  void StepSeconds(float seconds) { Step(int(seconds / kDt + 0.5f)); }

  static std::shared_ptr<UnitInfo> Info(Faction faction, int id = 1, int maxHp = 1) {
    auto info = std::make_shared<UnitInfo>();
    info->ID = id;
    info->Faction = faction;
    info->maxHp = maxHp;
    info->nameHero = std::string(FactionName(faction)) + std::to_string(id);
    info->spineInfo.dataAsset = "fixture";
    info->skillOfChar.startSkillAnim = "skill";
    info->skillOfChar.fakeJson = "[[[1,0]],[[0,1]]]";
    return info;
  }

  // A unit of component kind T made as the templates make them. `tpl`: a template object
  // (never live) with its data set but no SetInfo; else a live unit given its data.
  template <class T>
  T* MakeUnit(UnitInfoPtr info, bool tpl = false) {
    GameObject* root = tpl ? engine.CreateTemplate(info->nameHero) : engine.CreateObject(info->nameHero);
    T* unit = root->AddComponent<T>();
    unit->uid = engine.Service<UnitSerials>().Next();
    unit->hpController = root->AddComponent<HPController>();
    GameObject* model = engine.CreateObject("Model", root);
    model->AddComponent<SkeletonAnimation>();
    unit->stateController = model->AddComponent<CharacterStateController>();
    model->AddComponent<SpineAnimationController>();
    unit->skillController = model->AddComponent<SkillController>();
    if constexpr (std::is_base_of_v<BaseEnemy, T>) {
      GameObject* row = engine.CreateObject("Hearts", root);
      row->AddComponent<SpriteRenderer>();
      unit->heartManager = row->AddComponent<SpriteContentSizeFitter>();
      GameObject* heart = engine.CreateTemplate("Heart");
      heart->AddComponent<SpriteRenderer>()->sprite = Sprite{"heart", 32, 32, 128};
      engine.CreateObject("Full", heart)->AddComponent<SpriteRenderer>()->sprite = Sprite{"heart_full", 32, 32, 128};
      unit->heartPrefab = heart;
    }
    if constexpr (std::is_base_of_v<BaseHero, T>) {
      GameObject* stun = engine.CreateObject("Stun", root);
      stun->SetActive(false);
      unit->stunEffect = stun;
    }
    if (tpl) unit->UnitInfo = info;
    else unit->SetInfo(info);
    return unit;
  }

  static SpineAnimationController* Driver(BaseUnit* u) {
    return u->stateController->gameObject()->GetComponent<SpineAnimationController>();
  }
  static std::string Playing(BaseUnit* u) {
    return u->stateController->gameObject()->GetComponent<SkeletonAnimation>()->CurrentAnimation();
  }

  std::vector<Trace::Event> Events(const std::string& ev) {
    std::vector<Trace::Event> out;
    for (const auto& e : engine.trace().kept())
      if (e["ev"] == ev) out.push_back(e);
    return out;
  }
  // The states one unit went through, in order.
  std::vector<std::string> States(const BaseUnit* u) {
    std::vector<std::string> out;
    for (const auto& e : Events("unit_state"))
      if (e["uid"] == u->uid) out.push_back(e["state"]);
    return out;
  }
};

}  // namespace gg::test
