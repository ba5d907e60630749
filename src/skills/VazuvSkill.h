// Vazuv's skill: effects and strikes travel along the current direction (every direction at
// once for a hero that cannot turn) but spend time only on cells that hold a unit: each such
// cell gets the per-cell effects and a strike, then `delaySingleTile` passes; every other
// cell, obstacles included, is passed at once. There are no end effects. With
// `requireDeactiveModel` his model (not his root, on which the walks run) is hidden from the
// strike until the strike walk reports its end, `delayActionDone` after its last cell.
#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Routine.h"
#include "skills/HeroSkillBase.h"

namespace gg {

class VazuvSkill : public ComponentT<VazuvSkill, HeroSkillBase> {
 public:
  void ShowVFXSkill(SkillEvents& eventsSkill) override;

  // The cell and effect lists are the unit's own (its skill controller's directions, its
  // data's effect names), held by reference: they stay unchanged while the unit lives, and
  // a routine of this script ends before the unit's objects go.
  Routine spawnEffectAtkDelay(Vec2 center, const std::vector<Vec2>& skillGrid, bool isObstacle,
                              const std::vector<std::string>& fxStartTiles, const std::vector<std::string>& fxTiles,
                              float timeDelay);
  Routine AtkGridDelay(Vec2 center, const std::vector<Vec2>& skillGrid, bool isObstacle, float timeDelay,
                       float delayActionDone, Action onDoneAtk);
};

}  // namespace gg
