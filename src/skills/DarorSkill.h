// Daror's skill: the whole pattern at once, like Voruzo's but without the lifted drawing
// order and without impact effects. "spawn" lays every cell's effects in one frame, "skill1"
// strikes every occupied cell at once; an obstacle stops both walks. The center is the
// hero's tile when the skill starts.
#pragma once
#include "skills/HeroSkillBase.h"

namespace gg {

class DarorSkill : public ComponentT<DarorSkill, HeroSkillBase> {
 public:
  void ShowVFXSkill(SkillEvents& eventsSkill) override;
};

}  // namespace gg
