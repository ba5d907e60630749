// Makes the level's enemies and citizens from its cell codes, for the unit manager that owns
// them: one of the kinds with the code's ID, picked at random (each kind of that ID with even
// chance), copied from its template by the creator, put on the layer the pointer tests skip
// (so presses reach the cell beneath), given its data, added to the manager's list and
// stood on its cell. A code no kind answers creates nothing and is logged.
#pragma once
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "units/IOnGetInfo.h"

namespace gg {

class GameObject;
class Tile;
class Transform;
class UnitManager;

class UnitSpawner {
 public:
  explicit UnitSpawner(UnitManager& units) : units_(units) {}

  // A cell code below -2: an enemy of a kind with that ID.
  void CreateEnemies(int ID, Tile* randomSpawnTile);
  // A citizen's cell code: a citizen of the kind the code names (CellCode::UnitId).
  void CreateCitizen(int ID, Tile* randomSpawnTile);
  // One enemy-side unit of component kind T at `slot`, given its data; null (logged) when
  // its template has no T.
  template <class T>
  T* CreateEnemies(const UnitInfoPtr& fighterInfo, Transform* slot);

 private:
  GameObject* CreateUnitObject(const UnitInfoPtr& info, Transform* slot);
  template <class T>
  void StandOn(T* unit, Tile* tile, std::vector<Ref<T>>& list);
  UnitInfoPtr PickKind(const std::vector<UnitInfoPtr>& kinds, int id);
  Engine& engine() const;

  UnitManager& units_;
};

template <class T>
T* UnitSpawner::CreateEnemies(const UnitInfoPtr& fighterInfo, Transform* slot) {
  GameObject* o = CreateUnitObject(fighterInfo, slot);
  if (!o) return nullptr;
  T* unit = o->GetComponent<T>();
  if (!unit) {
    engine().log().Error("Unit '" + fighterInfo->nameHero + "': its template has no " + ShortTypeName(typeid(T)) +
                         " component; not created");
    engine().DestroyImmediate(o);
    return nullptr;
  }
  unit->SetInfo(fighterInfo);
  return unit;
}

}  // namespace gg
