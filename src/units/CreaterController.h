// Makes the objects of enemy-side units from their templates: by default the template of the
// unit's faction (entry 1 enemies, entry 2 citizens; entry 0 heroes, for test scenes), or the
// template made for that very kind of unit when there is one.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "frame/SingletonMonoBehaviour.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "units/IOnGetInfo.h"

namespace gg {

class RefRemapper;
class Transform;

class CreaterController : public ComponentT<CreaterController>, public SingletonMonoBehaviour<CreaterController> {
 public:
  std::vector<ObjRef> prefabFighter;                          // indexed by Faction
  std::vector<std::pair<UnitInfoPtr, ObjRef>> prefabForUnit;  // per unit kind, first

  // A copy of the unit's template under `pos`, named after the unit, its model object named
  // too and tagged `tag`. None (logged) when no template serves the unit.
  GameObject* createFighter(const UnitInfoPtr& fighterInfo, Transform* pos, const std::string& tag);
  const GameObject* TemplateFor(const UnitInfo& info) const;

  void RemapRefs(RefRemapper& m) override;
};

}  // namespace gg
