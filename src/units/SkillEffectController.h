// On a skill effect object: when the object is destroyed, runs its end action and destroys
// its companion object and the components that belong to the effect.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "units/SkillEvents.h"

namespace gg {

class RefRemapper;

class SkillEffectController : public ComponentT<SkillEffectController> {
 public:
  Action endSkill;
  ObjRef effect;
  std::vector<Ref<Component>> skills;

  void SetEndSkill(Action action) { endSkill = std::move(action); }

  void OnDestroy() override;
  void RemapRefs(RefRemapper& m) override;
};

}  // namespace gg
