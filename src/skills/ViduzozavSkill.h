// Viduzozav's skill: effects and strikes travel outward one cell at a time along every
// direction of the skill at once, whether or not the player may turn him. Each direction
// gets its own effect walk (with that direction's effects) and strike walk, run on this
// script: a cell off the board is passed at once, a walkable cell costs `delaySingleTile`,
// and an obstacle ends the walk (end effects there; the strike walk waits
// `delayActionDone` first). The obstacle flag of the directions is not consulted.
#pragma once
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Routine.h"
#include "skills/HeroSkillBase.h"

namespace gg {

class ViduzozavSkill : public ComponentT<ViduzozavSkill, HeroSkillBase> {
 public:
  void ShowVFXSkill(SkillEvents& eventsSkill) override;

  // The cell and effect lists are the unit's own (its skill controller's directions, its
  // data's effect names), held by reference: they stay unchanged while the unit lives, and
  // a routine of this script ends before the unit's objects go.
  Routine spawnEffectAtkDelay(Vec2 center, const std::vector<Vec2>& skillGrid, bool isObstacle,
                              const std::vector<std::string>& fxStartTiles, const std::vector<std::string>& fxTiles,
                              const std::vector<std::string>& fxEndTiles, float timeDelay);
  Routine AtkGridDelay(Vec2 center, const std::vector<Vec2>& skillGrid, bool isObstacle, float timeDelay,
                       float delayActionDone, Action onDoneAtk);
};

}  // namespace gg
