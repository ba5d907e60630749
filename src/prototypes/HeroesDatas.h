// A line-up of units from unit data on fixed slots, for looking at heroes and enemies side by
// side outside a board: on its first frame it creates up to five heroes under the hero slots
// and up to five enemies under the enemy slots, through the unit creator's faction templates.
// Heroes are tagged "Player" on layer 3, enemies "Enemy" on layer 2.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "frame/SingletonMono.h"
#include "platform/Ref.h"
#include "units/IOnGetInfo.h"

namespace gg {

class BaseUnit;
class RefRemapper;
class Transform;

class HeroesDatas : public ComponentT<HeroesDatas, SingletonMono<HeroesDatas>> {
 public:
  static constexpr size_t kMaxUnits = 5;  // slots per side

  std::vector<ObjRef> poses;                // hero slots
  std::vector<ObjRef> eposes;               // enemy slots
  std::vector<UnitInfoPtr> fighterInfos;    // heroes to place, by slot; a null entry leaves its slot empty
  std::vector<UnitInfoPtr> enemiesInfos;    // enemies to place, by slot
  std::vector<Ref<BaseUnit>> baseUnits;     // heroes created, by slot
  std::vector<Ref<BaseUnit>> enemiesUnits;  // enemies created, by slot

  // The unit made under `slot` from the faction template of `fighterInfo`, data given; null
  // (logged) when no creator, template or slot serves it.
  BaseUnit* CreateHero(const UnitInfoPtr& fighterInfo, Transform* slot);
  BaseUnit* CreateEnemies(const UnitInfoPtr& fighterInfo, Transform* slot);

  void Start() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  BaseUnit* CreateUnit(const UnitInfoPtr& info, Transform* slot, const std::string& tag, int layer);
  void LineUp(const std::vector<UnitInfoPtr>& infos, const std::vector<ObjRef>& slots,
              std::vector<Ref<BaseUnit>>& made, bool heroes);
};

}  // namespace gg
