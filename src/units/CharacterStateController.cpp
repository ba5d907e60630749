// State changes: the animation each state plays and the end action it keeps or replaces.
#include "units/CharacterStateController.h"

#include "platform/Engine.h"
#include "platform/MotionSetting.h"
#include "platform/Trace.h"
#include "platform/RefRemapper.h"
#include "units/BaseUnit.h"
#include "units/IAnimation.h"
#include "units/IStartSkill.h"

namespace gg {

// Both SetState overloads pass through Enter, which records and traces the state before looking
// for an animator, so the state changes even on a model that can play nothing. The animator and
// the skill starter are searched for on this object at first use and kept as Ref<Component>, so
// later calls only cast back to the interface. A search that finds nothing is repeated at the next
// call.
IAnimation* CharacterStateController::animator() {
  if (Component* c = animator_.get()) return dynamic_cast<IAnimation*>(c);
  IAnimation* found = gameObject() ? gameObject()->GetComponent<IAnimation>() : nullptr;
  animator_ = dynamic_cast<Component*>(found);
  return found;
}

IStartSkill* CharacterStateController::skillOfUnit() {
  if (Component* c = skillOfUnit_.get()) return dynamic_cast<IStartSkill*>(c);
  IStartSkill* found = gameObject() ? gameObject()->GetComponent<IStartSkill>() : nullptr;
  skillOfUnit_ = dynamic_cast<Component*>(found);
  return found;
}

namespace {

// The states whose animation only sways, jolts or flashes: with reduced motion the model
// stands still through them (the strike's mark and the lost heart still tell of a hit, the
// stun mark of a stun). An attack, which shows the strike, and a fall, which shows the end
// of a unit, keep moving.
bool StillUnderReducedMotion(CharacterState state) {
  switch (state) {
    case CharacterState::Idle:
    case CharacterState::Idle2:
    case CharacterState::Hurt:
    case CharacterState::Stun:
      return true;
    default:
      return false;
  }
}

}  // namespace

IAnimation* CharacterStateController::Enter(CharacterState state) {
  currentState = state;
  Engine* e = engine();
  const bool still = e && StillUnderReducedMotion(state) && MotionSetting::Of(*e).reduced();
  if (e && e->trace().enabled()) {
    const BaseUnit* unit = gameObject()->GetComponentInParent<BaseUnit>();
    Trace::Event fields = {{"uid", unit ? unit->uid : 0}, {"state", CharacterStateName(state)}};
    if (still) fields["still"] = true;
    e->trace().Emit("unit_state", fields);
  }
  IAnimation* anim = animator();
  if (anim) anim->HoldStill(still);
  return anim;
}

void CharacterStateController::SetState(CharacterState state, Action eventActionState, Action endActionState) {
  IAnimation* anim = Enter(state);
  switch (state) {
    case CharacterState::Skill:
      // Skill is handled ahead of the animator check below, so it needs no animator here. With no
      // skill starter both actions are dropped unrun.
      if (IStartSkill* s = skillOfUnit()) s->SetStartSkill(std::move(eventActionState), std::move(endActionState));
      return;
    default:
      break;
  }
  // With no animator the end action is dropped, not run.
  if (!anim) return;
  switch (state) {
    case CharacterState::Idle:
      anim->PlayNotClear("idle", true);
      break;
    case CharacterState::Idle2:
      anim->SetEndEvent(std::move(endActionState));
      anim->Play("idle2", false);
      break;
    case CharacterState::Die:
      anim->SetEndEvent(std::move(endActionState));
      anim->Play("die", false);
      break;
    case CharacterState::Hurt:
      anim->SetEndEvent(std::move(endActionState));
      anim->Play("hurt", false);
      break;
    case CharacterState::Stun:
      anim->Play("stun", false);  // a pending end action stays: it ends a cut-off skill
      break;
    default:
      break;  // Move, Attack, Transform: recorded only
  }
}

void CharacterStateController::SetState(CharacterState state, const SkillEvents& eventActionStateDic,
                                        Action endActionState) {
  if (state != CharacterState::Skill) {
    // The typed empty Action selects the other overload rather than this one again; the event
    // actions are not passed on for these states.
    SetState(state, Action{}, std::move(endActionState));
    return;
  }
  Enter(state);
  if (IStartSkill* s = skillOfUnit()) s->SetStartSkill(eventActionStateDic, std::move(endActionState));
}

void CharacterStateController::SetLayerForUnit(const std::string& nameLayer, int indexLayer) {
  if (IAnimation* anim = animator()) {
    anim->SetSortingLayer(nameLayer);
    anim->SetLayerOrder(indexLayer);
  }
}

void CharacterStateController::RemapRefs(RefRemapper& m) {
  m(skillOfUnit_);
  m(animator_);
}

}  // namespace gg
