// Dodid's skill: a dash. "dash" shows the trail, turns the model toward the farthest cell
// he can reach along his direction and tweens him there in 0.2 s, laying the path effects
// as the tween starts; "attack1" strikes every cell of the pattern at once, marking each
// cell where a unit was hit; "move" hides the trail and snaps him back. He walks the cells
// himself and uses only his direction's per-cell effects: the first marks the path, the
// second the hits.
#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"
#include "skills/HeroSkillBase.h"

namespace gg {

class DodidSkill : public ComponentT<DodidSkill, HeroSkillBase> {
 public:
  static constexpr float kDashSeconds = 0.2f;

  Vec2 origin;    // where the hero stood when the dash started
  ObjRef _trail;  // shown while he is away from his place

  void ShowVFXSkill(SkillEvents& eventsSkill) override;
  // "trail": a picture (an effect name) shown, as a hidden child of the hero named "trail",
  // while he dashes.
  bool ApplySettings(const SkillScriptSettings& settings, std::string* error) override;

  // The last walkable cell along the unit's current direction before the first obstacle;
  // cells off the board are skipped, occupied cells do not stop him, the obstacle flag is not
  // consulted. The center itself when nothing is reachable or the center is no walkable tile.
  void findNearest(Vec2 center, BaseUnit* unit, Vec2& nearestPoint);
  // Path marks (per-cell effect 0) on every cell up to the first obstacle (when `isObstacle`).
  void SpawTileFx(Vec2 center, const std::vector<Vec2>& cells, bool isObstacle);
  // All strikes in one frame, with hit marks (per-cell effect 1) where a unit was struck.
  void AtkGridDelay(Vec2 center, const std::vector<Vec2>& cells, bool isObstacle);

  void RemapRefs(RefRemapper& m) override;

 private:
  void Dash();
  void ComeBack();
  // Effect `index` of the current direction's per-cell list, when it has one.
  void SpawnCellEffect(size_t index, Vec2 at);
};

}  // namespace gg
