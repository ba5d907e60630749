// Enemies and citizens from level cell codes.
#include "units/UnitSpawner.h"

#include "board/Tile.h"
#include "frame/CellCode.h"
#include "platform/Random.h"
#include "units/BaseEnemy.h"
#include "units/CreaterController.h"
#include "units/UnitManager.h"
#include "units/UnitTrace.h"

namespace gg {

// Turns a cell code into a unit standing on a tile. The two public methods choose a kind with
// PickKind, have CreateUnitObject get the object from the manager's creator, and pass the unit to
// StandOn, which lists and places it. The spawner keeps no state besides its reference to the
// manager, whose lists it fills, so a temporary one per call is enough.
Engine& UnitSpawner::engine() const { return *units_.engine(); }

UnitInfoPtr UnitSpawner::PickKind(const std::vector<UnitInfoPtr>& kinds, int id) {
  std::vector<UnitInfoPtr> matching;
  for (const UnitInfoPtr& k : kinds)
    if (k && k->ID == id) matching.push_back(k);
  if (matching.empty()) return nullptr;
  // A lone match is returned without drawing a number, so it leaves the random sequence untouched.
  // With three matches the index comes from Range(0, 3) and must be 0, 1 or 2.
  if (matching.size() == 1) return matching.front();
  return matching[size_t(engine().random().Range(0, int(matching.size())))];
}

GameObject* UnitSpawner::CreateUnitObject(const UnitInfoPtr& info, Transform* slot) {
  CreaterController* maker = units_.Creater();
  if (!maker || !info) return nullptr;
  GameObject* o = maker->createFighter(info, slot, "Enemy");
  if (!o) return nullptr;
  o->SetLayer(2);  // pointer hit tests pass through to the cell beneath
  // The number has to be set here, before StandOn traces the unit with it.
  if (BaseUnit* unit = o->GetComponent<BaseUnit>()) {
    unit->uid = engine().Service<UnitSerials>().Next();
    unit->roster = &units_;
  }
  return o;
}

template <class T>
void UnitSpawner::StandOn(T* unit, Tile* tile, std::vector<Ref<T>>& list) {
  list.push_back(unit);
  unit->transform()->SetParent(nullptr, true);
  // The tile is passed along explicitly because the unit is put on it only in the next step.
  TraceUnitCreated(*unit, tile);
  tile->SetUnit(unit);
}

void UnitSpawner::CreateEnemies(int ID, Tile* randomSpawnTile) {
  if (!randomSpawnTile) return;
  UnitInfoPtr kind = PickKind(units_.enemiesInfos, ID);
  if (!kind) {
    engine().log().Error("No enemy kind with ID " + std::to_string(ID) + "; cell left empty");
    return;
  }
  if (BaseEnemy* unit = CreateEnemies<BaseEnemy>(kind, randomSpawnTile->transform()))
    StandOn(unit, randomSpawnTile, units_.enemiesUnits);
}

void UnitSpawner::CreateCitizen(int ID, Tile* randomSpawnTile) {
  if (!randomSpawnTile) return;
  // The code is translated to a unit ID first, unlike an enemy's, which is matched as it stands;
  // the error below names both numbers.
  UnitInfoPtr kind = PickKind(units_.citizenInfos, CellCode::UnitId(ID));
  if (!kind) {
    engine().log().Error("No citizen kind with ID " + std::to_string(CellCode::UnitId(ID)) + " (cell code " +
                         std::to_string(ID) + "); cell left empty");
    return;
  }
  if (BaseUnit* unit = CreateEnemies<BaseUnit>(kind, randomSpawnTile->transform()))
    StandOn(unit, randomSpawnTile, units_.citizenUnits);
}

}  // namespace gg
