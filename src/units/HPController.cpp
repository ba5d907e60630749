// Hit points: set from the unit's data, taken away by strikes.
#include "units/HPController.h"

namespace gg {

void HPController::OnGetInfo(const UnitInfoPtr& heroInfo) {
  if (!heroInfo) return;
  currentValue = heroInfo->maxHp;
  maxValue = heroInfo->maxHp;
}

void HPController::GetHitHP(int value) {
  currentValue -= value;
  if (currentValue <= 0) {
    if (die) {
      Action run = die;  // the action may replace itself
      run();
    }
  } else if (getHit) {
    Action run = getHit;
    run();
  }
}

}  // namespace gg
