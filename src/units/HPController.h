// A unit's hit points. A strike takes points away with no lower bound; at 0 or below the die
// action runs (again on every further strike), above it the get-hit action.
#pragma once
#include "platform/Component.h"
#include "units/IOnGetInfo.h"
#include "units/SkillEvents.h"

namespace gg {

class HPController : public ComponentT<HPController>, public IOnGetInfo {
 public:
  int currentValue = 0;
  int maxValue = 1;

  // Both values become the unit's maxHp.
  void OnGetInfo(const UnitInfoPtr& heroInfo) override;
  void GetHitHP(int value);

  void SetDie(Action action) { die = std::move(action); }
  void SetGetHit(Action action) { getHit = std::move(action); }

 private:
  Action getHit;
  Action die;
};

}  // namespace gg
