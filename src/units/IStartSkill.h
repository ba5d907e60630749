// The skill starter as the state holder sees it: plays a unit's skill with its event actions
// and runs the end action once the skill's animations are over.
#pragma once
#include "units/SkillEvents.h"

namespace gg {

class IStartSkill {
 public:
  virtual ~IStartSkill() = default;
  // The single action is registered under "skill1".
  virtual void SetStartSkill(Action eventActionState, Action endActionState) = 0;
  virtual void SetStartSkill(const SkillEvents& eventActionStateDic, Action endActionState) = 0;
};

}  // namespace gg
