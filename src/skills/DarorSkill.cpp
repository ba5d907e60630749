// Daror's one-go strike.
#include "skills/DarorSkill.h"

namespace gg {

void DarorSkill::ShowVFXSkill(SkillEvents& eventsSkill) {
  Ref<DarorSkill> self(this);
  // Read once and copied into both actions, so effects and strikes share one center even if the
  // hero's tile changes between the events. Without a tile only the sound remains.
  const std::optional<Vec2> center = TileCenter();

  AddSkillEvent(eventsSkill, "spawn", [self, center] {
    DarorSkill* me = self.get();
    if (!me) return;
    me->PlaySkillSound();
    if (center) me->InstantEffectWalk(*center, nullptr);
  });

  AddSkillEvent(eventsSkill, "skill1", [self, center] {
    DarorSkill* me = self.get();
    if (me && center) me->InstantStrikeWalk(*center);
  });
}

}  // namespace gg
