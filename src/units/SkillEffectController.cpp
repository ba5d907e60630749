// What a skill effect takes with it when it is destroyed.
#include "units/SkillEffectController.h"

#include "platform/Engine.h"
#include "platform/RefRemapper.h"

namespace gg {

void SkillEffectController::OnDestroy() {
  if (endSkill) endSkill();
  if (GameObject* o = effect.get()) engine()->Destroy(o);
  for (Ref<Component>& c : skills)
    if (Component* comp = c.get()) engine()->Destroy(comp);
}

void SkillEffectController::RemapRefs(RefRemapper& m) {
  m(effect);
  for (auto& c : skills) m(c);
}

}  // namespace gg
