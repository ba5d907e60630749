// A unit's state holder, on its model object: records the CharacterState and turns each state
// into an animation with its end action, or hands the Skill state to the skill starter.
//
// The state is recorded first for every value and a change is never refused, Die and Stun
// included. Idle loops "idle" without reset; Idle2, Die and Hurt replace the end action with
// the one given, then play once; Stun plays "stun" once and keeps whatever end action is
// pending (so a skill cut off by a stun still ends when "stun" completes); Skill goes to the
// skill starter; Move, Attack and Transform only record the state.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "units/SkillEvents.h"
#include "units/UnitTypes.h"

namespace gg {

class IAnimation;
class IStartSkill;
class RefRemapper;

class CharacterStateController : public ComponentT<CharacterStateController> {
 public:
  CharacterState CurrentState() const { return currentState; }

  void SetState(CharacterState state, Action eventActionState, Action endActionState);
  void SetState(CharacterState state, const SkillEvents& eventActionStateDic, Action endActionState);
  void SetLayerForUnit(const std::string& nameLayer, int indexLayer);

  void RemapRefs(RefRemapper& m) override;

 private:
  // Records and reports the change; answers the driver, or null when the model has none.
  IAnimation* Enter(CharacterState state);
  IAnimation* animator();
  IStartSkill* skillOfUnit();

  CharacterState currentState = CharacterState::Idle;
  Ref<Component> skillOfUnit_;
  Ref<Component> animator_;
};

}  // namespace gg
