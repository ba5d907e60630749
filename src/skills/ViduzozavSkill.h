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

  Routine spawnEffectAtkDelay(Vec2 center, std::vector<Vec2> skillGrid, bool isObstacle,
                              std::vector<std::string> fxStartTiles, std::vector<std::string> fxTiles,
                              std::vector<std::string> fxEndTiles, float timeDelay);
  Routine AtkGridDelay(Vec2 center, std::vector<Vec2> skillGrid, bool isObstacle, float timeDelay,
                       float delayActionDone, Action onDoneAtk);
};

}  // namespace gg
