// The line-up of heroes and enemies on fixed slots.
#include "prototypes/HeroesDatas.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "units/BaseUnit.h"
#include "units/CreaterController.h"
#include "units/UnitTrace.h"

namespace gg {

namespace {

constexpr int kHeroLayer = 3;
constexpr int kEnemyLayer = 2;  // the layer pointer hit tests skip

}  // namespace

void HeroesDatas::Start() {
  if (Instance() != this) return;  // a duplicate, on its way out
  LineUp(fighterInfos, poses, baseUnits, true);
  LineUp(enemiesInfos, eposes, enemiesUnits, false);
}

void HeroesDatas::LineUp(const std::vector<UnitInfoPtr>& infos, const std::vector<ObjRef>& slots,
                         std::vector<Ref<BaseUnit>>& made, bool heroes) {
  const size_t n = std::min(infos.size(), kMaxUnits);
  // One null entry per handled info keeps the index equal to the slot number even when a unit is
  // skipped. With seven infos n is 5 and the last two are not placed.
  made.assign(n, nullptr);
  for (size_t k = 0; k < n; ++k) {
    const UnitInfoPtr& info = infos[k];
    if (!info) continue;
    // A slot list shorter than the infos gives null here, the same as an empty slot reference, and
    // both are logged below.
    GameObject* slot = k < slots.size() ? slots[k].get() : nullptr;
    if (!slot) {
      engine()->log().Error(std::string("HeroesDatas: no ") + (heroes ? "hero" : "enemy") + " slot " +
                            std::to_string(k) + " for '" + info->nameHero + "'; not placed");
      continue;
    }
    // May still be null when CreateUnit fails; the loop then goes on with the next slot.
    made[k] = heroes ? CreateHero(info, slot->transform()) : CreateEnemies(info, slot->transform());
  }
}

BaseUnit* HeroesDatas::CreateHero(const UnitInfoPtr& fighterInfo, Transform* slot) {
  return CreateUnit(fighterInfo, slot, "Player", kHeroLayer);
}

BaseUnit* HeroesDatas::CreateEnemies(const UnitInfoPtr& fighterInfo, Transform* slot) {
  return CreateUnit(fighterInfo, slot, "Enemy", kEnemyLayer);
}

// Shared by both sides, which differ only in tag and layer. Null is returned at the first step
// that fails, so a unit that is returned has its layer, uid and info set.
BaseUnit* HeroesDatas::CreateUnit(const UnitInfoPtr& info, Transform* slot, const std::string& tag, int layer) {
  if (!info) return nullptr;
  CreaterController* creater = CreaterController::Instance(*engine());
  if (!creater) return nullptr;
  GameObject* o = creater->createFighter(info, slot, tag);
  if (!o) return nullptr;
  o->SetLayer(layer);
  BaseUnit* unit = o->GetComponent<BaseUnit>();
  if (!unit) {
    engine()->log().Error("HeroesDatas: the template of '" + info->nameHero + "' has no BaseUnit; not placed");
    // The object already exists under the slot at this point, so it is destroyed rather than left
    // there without a unit.
    engine()->Destroy(o);
    return nullptr;
  }
  // The uid is assigned before SetInfo, so it is already in place while the unit takes its data.
  unit->uid = engine()->Service<UnitSerials>().Next();
  unit->SetInfo(info);
  return unit;
}

void HeroesDatas::RemapRefs(RefRemapper& m) {
  // Covers the slots and the created units, the object references this component holds; the unit
  // data lists are not passed on.
  for (auto& r : poses) m(r);
  for (auto& r : eposes) m(r);
  for (auto& r : baseUnits) m(r);
  for (auto& r : enemiesUnits) m(r);
}

}  // namespace gg
