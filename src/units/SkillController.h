// A unit's skill starter, on its model object beside the animation driver: reads the skill's
// directions from its pattern text and plays the skill as a sequence — the skill animation
// (its events run the registered actions), an optional closing animation (first loop only),
// then "idle" with the unit back in Idle, and only then the caller's end action.
//
// Every step after the first runs inside a completion notification of the unit's own driver.
// A skill animation cut off by another one (a stun) keeps its pending end action, which runs
// at the next completion and goes on from the step it names.
#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "units/IOnGetInfo.h"
#include "units/IStartSkill.h"
#include "units/SkillGrid.h"
#include "units/UnitTypes.h"

namespace gg {

class BaseUnit;
class IAnimation;
class RefRemapper;

class SkillController : public ComponentT<SkillController>, public IStartSkill, public IOnGetInfo {
 public:
  // The skill's directions in authored order; index = direction id.
  std::vector<SkillGrid> _skillDir;
  // Every direction's cells in one grid, in order, with the first direction's obstacle flag
  // (what a unit that cannot turn strikes); made again only when _skillDir has changed
  // since it was last made, so a steady battle reads it without building it.
  const SkillGrid& allDirections() const;

  // Reads the skill and its pattern text; a faulty text is logged ("Parse JSON error ...")
  // and keeps the directions read before the fault.
  void OnGetInfo(const UnitInfoPtr& heroInfo) override;

  void SetStartSkill(Action eventActionState, Action endActionState) override;
  void SetStartSkill(const SkillEvents& eventActionStateDic, Action endActionState) override;
  void EndActiveSkill(Action actionState) { EndAnimSkill(std::move(actionState)); }
  void EndAnimSkill(Action endActionState);
  void EndSkill(Action actionState);

  const SkillCharInfo* skillCharInfo() const { return skillCharInfo_.get(); }
  // Writing the description also marks the skill as not ended.
  void SetSkillCharInfo(std::shared_ptr<const SkillCharInfo> info);
  bool isCanChangeDir() const { return _isCanChangeDir; }
  bool isEnding() const { return isEnding_; }
  // When a running skill may be interrupted: from its end until the next start, or for Die.
  bool CheckCanChangeState(CharacterState state) const { return isEnding_ || state == CharacterState::Die; }

  void RemapRefs(RefRemapper& m) override;

 private:
  // allDirections() as made, and the directions it was made from (compared, so a _skillDir
  // set by hand is never read through a stale union).
  mutable SkillGrid allDirections_;
  mutable std::vector<SkillGrid> allDirectionsFrom_;
  bool BeginSequence();
  BaseUnit* thisOwnerUnit();
  IAnimation* animator();

  Ref<BaseUnit> thisOwnerUnit_;
  bool isEnding_ = true;
  std::shared_ptr<const SkillCharInfo> skillCharInfo_;
  Ref<Component> animator_;
  bool _isCanChangeDir = true;
};

}  // namespace gg
