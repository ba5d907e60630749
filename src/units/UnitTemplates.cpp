// Unit templates from unit definitions, and the game-play scene's unit manager.
#include "units/UnitTemplates.h"

#include <algorithm>

#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/ParticleEffect.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"
#include "units/BaseEnemy.h"
#include "units/BaseHero.h"
#include "units/CharacterStateController.h"
#include "units/CreaterController.h"
#include "units/DeployColorControl.h"
#include "units/Enemy1.h"
#include "units/HPController.h"
#include "units/Hero1.h"
#include "units/SkillController.h"
#include "units/SkillScriptTable.h"
#include "units/SpineAnimationController.h"
#include "units/SpriteContentSizeFitter.h"
#include "units/UnitLibrary.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

// Assembles in code the template objects that units are copied from, and hands them to a new
// UnitManager and its CreaterController. MakeUnitTemplate starts from the definition's component,
// adds the model and health parts, then what a hero, an enemy or a citizen needs besides.
// SetupUnits runs it over the library: hero templates go to the manager itself, while enemy and
// citizen templates go to the creator, paired with the data the manager lists. A definition whose
// template fails is logged and skipped. The sorting by hero ID comes after the loop, once the list
// is complete.
constexpr float kModelScale = 0.5f;
// Every mark of a unit stays inside its cell, so a crowded board still shows which cell each
// belongs to. The unit stands 0.2 below its cell's middle: its hearts run along the cell's top
// edge (at most 0.9 of the cell wide), a villager's badge sits in the bottom-left corner.
constexpr float kHeartRowY = 0.56f;
constexpr float kHeartRowWidth = 0.9f;
constexpr float kHeartPixelsPerUnit = 128;  // a 32-pixel heart is a quarter cell wide

// Size in world units is pixels divided by ppu, before the object's own scale: 100 pixels make 1
// unit by default. Orders within the "Unit" layer run from 3 for icons and badges through 4 for
// the arrow to 5 and 6 for hearts.
SpriteRenderer* AddSprite(Engine& engine, GameObject* o, const char* picture, int order, float ppu = 100) {
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = DrawSystem::Of(engine).LoadSprite(picture, ppu);
  r->sortingLayerName = "Unit";
  r->sortingOrder = order;
  return r;
}

// Returns the base type, so callers find out by dynamic_cast which extra parts to add. BaseUnit,
// and a value outside the listed kinds, falls through to the plain component at the end.
BaseUnit* AddUnitComponent(GameObject* root, UnitComponentKind kind) {
  switch (kind) {
    case UnitComponentKind::BaseHero: return root->AddComponent<BaseHero>();
    case UnitComponentKind::Hero1: return root->AddComponent<Hero1>();
    case UnitComponentKind::BaseEnemy: return root->AddComponent<BaseEnemy>();
    case UnitComponentKind::Enemy1: return root->AddComponent<Enemy1>();
    case UnitComponentKind::BaseUnit: break;
  }
  return root->AddComponent<BaseUnit>();
}

void AddModel(Engine& engine, GameObject* root, BaseUnit* unit, const std::string& skeleton) {
  // The model is a child of its own so that its half scale does not shrink the hearts, icons and
  // badge, which hang on the root beside it.
  GameObject* model = engine.CreateObject("Model", root);
  model->transform()->SetLocalScale({kModelScale, kModelScale, 1});
  auto* sk = model->AddComponent<SkeletonAnimation>();
  sk->skeletonDataName = skeleton;
  sk->sortingLayerName = "Unit";
  // This controller and the skill controller sit on the child, not on the root, so the unit's
  // fields are its direct way to them.
  unit->stateController = model->AddComponent<CharacterStateController>();
  model->AddComponent<SpineAnimationController>();
  unit->skillController = model->AddComponent<SkillController>();
}

void AddHeroParts(Engine& engine, GameObject* root, BaseHero* hero, const SkillScriptTable& scripts) {
  GameObject* stun = engine.CreateObject("Stun", root);
  // Inside the top of the hero's own cell (heroes carry no hearts there).
  stun->transform()->SetLocalPosition({0, 0.52f, 0});
  stun->transform()->SetLocalScale({0.5f, 0.5f, 1});
  AddSprite(engine, stun, "fx_stun", 3);
  // Built inactive, as are the other two hero marks, so a fresh copy shows none of them; the hero
  // keeps a link to each in order to switch it on.
  stun->SetActive(false);
  hero->stunEffect = stun;

  GameObject* icon = engine.CreateObject("ChangeDir", root);
  // With the hero 0.2 below the cell's middle, the icon ends up 0.3 right of the middle and 0.05
  // above it.
  icon->transform()->SetLocalPosition({0.3f, 0.25f, 0});
  icon->transform()->SetLocalScale({0.35f, 0.35f, 1});
  AddSprite(engine, icon, "icon_replay", 3);
  icon->SetActive(false);  // a BaseHero shows it at its first activation when it can turn
  hero->_changeDirIcon = icon;

  GameObject* arrow = engine.CreateObject("Arrow", root);
  arrow->transform()->SetLocalScale({0.6f, 0.6f, 1});
  AddSprite(engine, arrow, "arrow_dir", 4);
  scripts.AddArrowMotion(arrow);
  arrow->SetActive(false);
  hero->_arrow = arrow;
}

GameObject* MakeHeartTemplate(Engine& engine) {
  GameObject* heart = engine.CreateTemplate("Heart");
  AddSprite(engine, heart, "heart_empty", 5, kHeartPixelsPerUnit);
  // The full heart is a separate child drawn one order above the empty one, so hiding it uncovers
  // the empty heart beneath.
  GameObject* full = engine.CreateObject("Full", heart);
  AddSprite(engine, full, "heart_full", 6, kHeartPixelsPerUnit);
  return heart;
}

void AddHeartRow(Engine& engine, GameObject* root, BaseEnemy* enemy) {
  GameObject* row = engine.CreateObject("Hearts", root);
  // Seen from the cell's middle the row is at 0.56 - 0.2 = 0.36. Half a heart of 0.25 adds 0.125,
  // which gives 0.485, just under the cell's edge at 0.5.
  row->transform()->SetLocalPosition({0, kHeartRowY, 0});
  AddSprite(engine, row, "heart_empty", 5, kHeartPixelsPerUnit);
  auto* fitter = row->AddComponent<SpriteContentSizeFitter>();
  // Taking spaceX as the gap between hearts, three need 3 x 0.25 + 2 x 0.04 = 0.83 and fit the 0.9
  // limit, while four would need 1.12.
  fitter->spaceX = 0.04f;
  fitter->maxWidth = kHeartRowWidth;
  enemy->heartManager = fitter;
  enemy->heartPrefab = MakeHeartTemplate(engine);
}

// Villagers wear a small house badge so they read apart from enemies without relying on colour.
void AddCitizenBadge(Engine& engine, GameObject* root) {
  GameObject* badge = engine.CreateObject("CitizenBadge", root);
  // The y of -0.1 becomes -0.3 from the cell's middle once the unit's own 0.2 drop is counted.
  badge->transform()->SetLocalPosition({-0.3f, -0.1f, 0});
  badge->transform()->SetLocalScale({0.36f, 0.36f, 1});
  AddSprite(engine, badge, "badge_villager", 3);
}

// No UnitInfo is set here, unlike in MakeUnitTemplate, so a copy has no data until SetInfo gives
// it some, as UnitSpawner does after copying. Only an enemy kind receives the heart row.
GameObject* MakeFactionDefault(Engine& engine, const char* name, UnitComponentKind kind) {
  GameObject* root = engine.CreateTemplate(name);
  BaseUnit* unit = AddUnitComponent(root, kind);
  unit->hpController = root->AddComponent<HPController>();
  AddModel(engine, root, unit, "");
  if (auto* enemy = dynamic_cast<BaseEnemy*>(unit)) AddHeartRow(engine, root, enemy);
  return root;
}

}  // namespace

// Needs def.info to be set. Null is returned only for a hero whose skill script is absent or
// refused, and *error is written only then.
GameObject* MakeUnitTemplate(Engine& engine, const UnitDefinition& def, const SkillScriptTable& scripts,
                             std::string* error) {
  const UnitInfo& info = *def.info;
  GameObject* root = engine.CreateTemplate(info.nameHero);
  BaseUnit* unit = AddUnitComponent(root, def.component);
  // The template shares the definition's data. For heroes this is what getHeroData matches IDs on
  // and what CreateHeroes passes to each copy.
  unit->UnitInfo = def.info;
  unit->hpController = root->AddComponent<HPController>();
  AddModel(engine, root, unit, info.spineInfo.dataAsset);
  if (auto* hero = dynamic_cast<BaseHero*>(unit)) {
    AddHeroParts(engine, root, hero, scripts);
    const SkillScriptKind* kind = def.skillScript;
    std::string why;
    // A missing kind is tested first, so it is never dereferenced; the message below makes the
    // same distinction, and only a refused script has a reason in why.
    if (!kind || !scripts.Add(root, *kind, def.scriptSettings, &why)) {
      if (error) *error = def.file + (kind ? ": skill script '" + kind->name + "': " + why : ": a hero names no skill script");
      // Takes the half-built root down at once, so no hero without a skill is left behind as a
      // template.
      engine.DestroyImmediate(root);
      return nullptr;
    }
  } else if (auto* enemy = dynamic_cast<BaseEnemy*>(unit)) {
    AddHeartRow(engine, root, enemy);
  }
  // Goes by faction, while the parts above go by component, so a citizen built on an enemy
  // component gets both hearts and badge.
  if (info.Faction == Faction::Citizen) AddCitizenBadge(engine, root);
  return root;
}

GameObject* MakeDeployFxTemplate(Engine& engine) {
  GameObject* fx = engine.CreateTemplate("DeployFx");
  auto* burst = fx->AddComponent<ParticleEffect>();
  burst->count = 18;
  burst->duration = 0.7f;
  burst->startSpeed = 2.2f;
  burst->startSize = 0.3f;
  burst->gravity = 3;
  auto* colours = fx->AddComponent<DeployColorControl>();
  colours->workingColor = {1.0f, 0.85f, 0.25f, 1};  // gold
  colours->randomColor1 = {0.35f, 0.75f, 1.0f, 1};  // sky
  colours->randomColor2 = {1.0f, 0.4f, 0.35f, 1};   // ember
  colours->randomColor3 = {0.5f, 0.95f, 0.45f, 1};  // leaf
  colours->randomColor4 = {0.8f, 0.5f, 1.0f, 1};    // violet
  // The colour control is given the burst on its own object, so both are copied together with the
  // template.
  colours->particle = {burst};
  colours->isUpdateValidate = true;
  return fx;
}

UnitManager* SetupUnits(Engine& engine, const UnitLibrary& library) {
  auto* creater = engine.CreateObject("Creater")->AddComponent<CreaterController>();
  // The order in this list matters: an empty first slot, then enemy, then citizen. Heroes need no
  // entry, since the manager copies them from its own templates.
  creater->prefabFighter = {nullptr, MakeFactionDefault(engine, "EnemyUnit", UnitComponentKind::BaseEnemy),
                            MakeFactionDefault(engine, "CitizenUnit", UnitComponentKind::BaseUnit)};

  auto* units = engine.CreateObject("UnitManager")->AddComponent<UnitManager>();
  units->creater = creater;
  for (const auto& def : library.All()) {
    // Declared inside the loop so that one unit's message cannot carry over to the next.
    std::string error;
    GameObject* tpl = MakeUnitTemplate(engine, *def, library.scripts(), &error);
    if (!tpl) {
      engine.log().Error(error + "; unit left out");
      continue;
    }
    switch (def->info->Faction) {
      case Faction::Hero:
        // The sort below reads UnitInfo through each entry, so a Hero definition must use a
        // component that is a BaseHero. Definitions arrive in name order and the sort is stable:
        // if "archer" and "bowman" both had ID 7, archer would be the one pulled.
        units->fighterInfos.push_back(tpl->GetComponent<BaseHero>());
        break;
      case Faction::Enemy:
        units->enemiesInfos.push_back(def->info);
        // Pairing the template with the data object, not with the ID, keeps two kinds of the same
        // ID apart after one has been picked at random.
        creater->prefabForUnit.emplace_back(def->info, tpl);
        break;
      case Faction::Citizen:
        units->citizenInfos.push_back(def->info);
        creater->prefabForUnit.emplace_back(def->info, tpl);
        break;
    }
  }
  // The bar lists heroes by ID; the first template of an ID is the one pulled out.
  std::stable_sort(units->fighterInfos.begin(), units->fighterInfos.end(),
                   [](const Ref<BaseHero>& a, const Ref<BaseHero>& b) { return a->UnitInfo->ID < b->UnitInfo->ID; });
  units->deployHeroFxPrefab = MakeDeployFxTemplate(engine);
  return units;
}

UnitManager* SetupUnits(Engine& engine, const SkillScriptTable& scripts) {
  // The library lives only for this call. What remains are the UnitInfoPtr copies in the templates
  // and lists, so no pointer to a UnitDefinition may be kept by the setup.
  std::unique_ptr<UnitLibrary> library = UnitLibrary::Load(engine, scripts);
  return SetupUnits(engine, *library);
}

}  // namespace gg
