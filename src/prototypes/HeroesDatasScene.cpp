// "HeroesDatas": every hero kind (by ID, as many as there are slots) on a row of five hero
// slots above a row of five enemy slots holding every enemy kind, each slot on a grass cell.
// A hero can be picked up with the pointer and put down anywhere, beside an enemy say.
#include <memory>
#include <string>
#include <vector>

#include "frame/CameraManager.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "prototypes/HeroesDatas.h"
#include "prototypes/HeroesDatasScene.h"
#include "prototypes/LineupDrag.h"
#include "prototypes/PrototypeSceneKit.h"
#include "skills/SkillScripts.h"
#include "units/CreaterController.h"
#include "units/UnitLibrary.h"

namespace gg {

namespace {

constexpr float kSlotSpacing = 1.1f;
constexpr float kHeroRowY = 1.2f;
constexpr float kEnemyRowY = -1.6f;
// The box a press picks a hero up by: its body, from the feet (the object's origin) up.
constexpr Vec2 kHeroBox{0.8f, 0.9f};
constexpr Vec2 kHeroBoxOffset{0, 0.45f};

std::vector<ObjRef> MakeSlotRow(Engine& engine, GameObject* parent, const char* prefix, float y) {
  std::vector<ObjRef> slots;
  for (size_t k = 0; k < HeroesDatas::kMaxUnits; ++k) {
    float x = (float(k) - float(HeroesDatas::kMaxUnits - 1) / 2) * kSlotSpacing;
    GameObject* slot = engine.CreateObject(prefix + std::to_string(k), parent);
    slot->transform()->SetPosition({x, y, 0});
    // The cell the unit stands on: its feet are 0.2 below the cell's centre, as on a board.
    GameObject* cell = engine.CreateObject("Cell", slot);
    cell->transform()->SetLocalPosition({0, 0.2f, 0});
    AddPrototypeSprite(engine, cell, k % 2 ? "grass_2" : "grass_1", "Ground");
    slots.push_back(slot);
  }
  return slots;
}

// Every hero made from the template can be dragged. The enemies stand on the layer the
// pointer passes through, so they stay on their slots.
void MakeHeroesDraggable(CreaterController& creater, CameraManager* cameras) {
  const size_t hero = size_t(Faction::Hero);
  GameObject* tpl = hero < creater.prefabFighter.size() ? creater.prefabFighter[hero].get() : nullptr;
  if (!tpl) return;  // already logged by the kit
  auto* box = tpl->AddComponent<BoxCollider2D>();
  box->size = kHeroBox;
  box->offset = kHeroBoxOffset;
  tpl->AddComponent<LineupDrag>()->cameras = cameras;
}

std::vector<UnitInfoPtr> InfosOf(const std::vector<const UnitDefinition*>& defs) {
  std::vector<UnitInfoPtr> infos;
  for (const UnitDefinition* d : defs) infos.push_back(d->info);
  return infos;
}

}  // namespace

void SetupHeroesDatasScene(Engine& engine) {
  // The drag follows the camera manager's camera.
  auto* cameras =
      MakePrototypeCamera(engine, {0, 0}, 5, {0.3f, 0.42f, 0.32f, 1})->gameObject()->AddComponent<CameraManager>();
  MakePrototypeTitle(engine, "HeroesDatas", "heroes and enemies on fixed slots; drag a hero");
  if (CreaterController* creater = MakeFactionCreater(engine)) MakeHeroesDraggable(*creater, cameras);

  std::unique_ptr<UnitLibrary> library = UnitLibrary::Load(engine, HeroSkillScripts());
  GameObject* lineup = engine.CreateObject("HeroesDatas");
  auto* datas = lineup->AddComponent<HeroesDatas>();
  datas->poses = MakeSlotRow(engine, lineup, "HeroSlot", kHeroRowY);
  datas->eposes = MakeSlotRow(engine, lineup, "EnemySlot", kEnemyRowY);
  // Every kind is listed; only as many as there are slots are placed.
  datas->fighterInfos = InfosOf(library->OfFaction(Faction::Hero));
  datas->enemiesInfos = InfosOf(library->OfFaction(Faction::Enemy));
}

}  // namespace gg
