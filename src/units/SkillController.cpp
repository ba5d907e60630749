// Reading a skill's directions and playing its animation sequence.
#include "units/SkillController.h"

#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "units/BaseUnit.h"
#include "units/IAnimation.h"
#include "units/SkillPattern.h"
#include "units/UnitInfo.h"

namespace gg {

// Turns unit data into direction grids and runs a skill as a chain of one-shot completion actions
// on the animation driver. OnGetInfo or SetSkillCharInfo has to supply the skill first, since
// BeginSequence refuses to start without one. A start arms the event actions and the end action,
// and completions then lead through EndAnimSkill to EndSkill. isEnding_ stays false along that
// path and decides whether another state may cut in.
BaseUnit* SkillController::thisOwnerUnit() {
  if (!thisOwnerUnit_ && gameObject()) thisOwnerUnit_ = gameObject()->GetComponentInParent<BaseUnit>();
  return thisOwnerUnit_.get();
}

IAnimation* SkillController::animator() {
  if (Component* c = animator_.get()) return dynamic_cast<IAnimation*>(c);
  IAnimation* found = gameObject() ? gameObject()->GetComponent<IAnimation>() : nullptr;
  animator_ = dynamic_cast<Component*>(found);
  return found;
}

void SkillController::SetSkillCharInfo(std::shared_ptr<const SkillCharInfo> info) {
  skillCharInfo_ = std::move(info);
  isEnding_ = false;
}

void SkillController::OnGetInfo(const UnitInfoPtr& heroInfo) {
  if (!heroInfo) return;
  // This pointer shares ownership of the whole unit data while pointing at its skill member, so
  // the skill stays alive as long as it is held here.
  SetSkillCharInfo(std::shared_ptr<const SkillCharInfo>(heroInfo, &heroInfo->skillOfChar));
  // Cleared before the empty-text return, so a unit without a pattern does not keep the directions
  // of earlier data.
  _skillDir.clear();
  const SkillCharInfo& skill = *skillCharInfo_;
  if (skill.fakeJson.empty()) return;
  // The turn flag is taken from the skill as soon as the text holds one direction, even one
  // that turns out to be faulty.
  const SkillPatternReading& reading = skill.pattern();
  if (reading.begun) _isCanChangeDir = skill.canChangeDirection;
  _skillDir = MakeSkillGrids(reading, skill.isObstacle);
  if (!reading.ok() && engine())
    engine()->log().Error("Parse JSON error " + reading.error + " (skill of '" + heroInfo->nameHero + "')");
}

const SkillGrid& SkillController::allDirections() const {
  // Compared by value, cell by cell. Directions of 2 and 3 cells give one grid of 5, with repeated
  // cells kept.
  if (allDirectionsFrom_ != _skillDir) {
    allDirectionsFrom_ = _skillDir;
    allDirections_ = SkillGrid{};
    if (!_skillDir.empty()) allDirections_.isObstacle = _skillDir.front().isObstacle;
    for (const SkillGrid& d : _skillDir)
      allDirections_._skillGrid.insert(allDirections_._skillGrid.end(), d._skillGrid.begin(), d._skillGrid.end());
  }
  return allDirections_;
}

bool SkillController::BeginSequence() {
  if (!animator() || !skillCharInfo_) return false;
  isEnding_ = false;
  return true;
}

void SkillController::SetStartSkill(Action eventActionState, Action endActionState) {
  if (!BeginSequence()) return;
  IAnimation* anim = animator();
  anim->SetEvent("skill1", std::move(eventActionState));
  anim->SetEndEvent([this, end = std::move(endActionState)] { EndAnimSkill(end); });
  anim->Play(skillCharInfo_->startSkillAnim, false);
}

void SkillController::SetStartSkill(const SkillEvents& eventActionStateDic, Action endActionState) {
  if (!BeginSequence()) return;
  IAnimation* anim = animator();
  // Overwrites entries of the same name; others registered earlier and not yet fired stay in the
  // driver.
  for (const auto& [name, action] : eventActionStateDic) anim->SetEvent(name, action);
  anim->SetEndEvent([this, end = std::move(endActionState)] { EndAnimSkill(end); });
  anim->Play(skillCharInfo_->startSkillAnim, false);
}

void SkillController::EndAnimSkill(Action endActionState) {
  IAnimation* anim = animator();
  if (!anim || !skillCharInfo_ || skillCharInfo_->endSkillAnim.empty()) {
    EndSkill(std::move(endActionState));
    return;
  }
  anim->SetEndEvent([this, end = std::move(endActionState)] { EndSkill(end); });
  anim->Play(skillCharInfo_->endSkillAnim, true);  // only its first loop counts
}

void SkillController::EndSkill(Action actionState) {
  // Set before ChangeState, so a CheckCanChangeState call made during that change already answers
  // true.
  isEnding_ = true;
  if (BaseUnit* owner = thisOwnerUnit()) {
    if (IAnimation* anim = animator()) anim->PlayNotClear("idle", true);
    owner->ChangeState(CharacterState::Idle);
  }
  // Runs last, so a skill started by this action is not overridden by the idle animation, the Idle
  // state or isEnding_ set above.
  if (actionState) actionState();
}

void SkillController::RemapRefs(RefRemapper& m) {
  m(thisOwnerUnit_);
  m(animator_);
}

}  // namespace gg
