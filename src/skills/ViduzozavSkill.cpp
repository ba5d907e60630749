// Viduzozav's outward walks along every direction.
#include "skills/ViduzozavSkill.h"

#include "board/GridManager.h"
#include "board/Tile.h"
#include "units/BaseUnit.h"
#include "units/SkillCharInfo.h"
#include "units/SkillController.h"

namespace gg {

// Each direction of the skill gets two independent routines, one for effects started by "spawn"
// and one for strikes started by "skill1". They walk the same offsets under the same rules, so
// equal delays keep strikes level with effects. The effect getters depend on the unit's direction
// index, so "spawn" steps that index through the directions as it starts the walks.
void ViduzozavSkill::ShowVFXSkill(SkillEvents& eventsSkill) {
  Ref<ViduzozavSkill> self(this);

  AddSkillEvent(eventsSkill, "spawn", [self] {
    ViduzozavSkill* me = self.get();
    BaseUnit* u = me ? me->unit() : nullptr;
    const SkillCharInfo* s = me ? me->skill() : nullptr;
    if (!u || !s) return;
    me->PlaySkillSound();
    std::optional<Vec2> center = me->TileCenter();
    if (!center || !u->skillController) return;
    const std::vector<SkillGrid>& directions = u->skillController->_skillDir;
    for (const SkillGrid& g : directions) {
      me->StartRoutine(me->spawnEffectAtkDelay(*center, g._skillGrid, g.isObstacle, u->getFxTilesStart(),
                                               u->getFxTiles(), u->getFxTilesEnds(), s->delaySingleTile));
      // The effect getters above read the current index, so it moves on after each start. From
      // index 0 with three directions, the walks get effect sets 0, 1 and 2, and the last step
      // wraps the index back to 0. The step is quiet, so no player turn is traced.
      u->changeSkillGridID();
    }
  });

  AddSkillEvent(eventsSkill, "skill1", [self] {
    ViduzozavSkill* me = self.get();
    BaseUnit* u = me ? me->unit() : nullptr;
    const SkillCharInfo* s = me ? me->skill() : nullptr;
    if (!u || !s || !u->skillController) return;
    std::optional<Vec2> center = me->TileCenter();
    if (!center) return;
    const std::vector<SkillGrid>& directions = u->skillController->_skillDir;
    for (const SkillGrid& g : directions)
      me->StartRoutine(me->AtkGridDelay(*center, g._skillGrid, g.isObstacle, s->delaySingleTile,
                                        s->delayActionDone, nullptr));
  });
}

Routine ViduzozavSkill::spawnEffectAtkDelay(Vec2 center, const std::vector<Vec2>& skillGrid, bool /*isObstacle*/,
                                            const std::vector<std::string>& fxStartTiles,
                                            const std::vector<std::string>& fxTiles,
                                            const std::vector<std::string>& fxEndTiles, float timeDelay) {
  if (!TileAt(center)) co_return;
  SpawnEffects(fxStartTiles, center);
  for (Vec2 offset : skillGrid) {
    const Vec2 cell = center + offset;
    Tile* t = TileAt(cell);
    // A gap in the board neither ends the walk nor costs time. With cells walkable, off the board,
    // obstacle and a delay of 0.2, the first effects come at 0 and the end effects at 0.2 seconds.
    if (!t) continue;
    if (!t->Walkable()) {
      SpawnEffects(fxEndTiles, cell);
      co_return;
    }
    SpawnEffects(fxTiles, cell);
    co_await WaitSeconds{timeDelay};
  }
}

Routine ViduzozavSkill::AtkGridDelay(Vec2 center, const std::vector<Vec2>& skillGrid, bool /*isObstacle*/,
                                     float timeDelay, float delayActionDone, Action onDoneAtk) {
  if (!TileAt(center)) co_return;
  for (Vec2 offset : skillGrid) {
    Tile* t = TileAt(center + offset);
    if (!t) continue;
    // Leaving the loop rather than the routine keeps the closing wait and the callback for a walk
    // cut short by an obstacle. The obstacle itself is not struck.
    if (!t->Walkable()) break;
    if (GridManager* grid = grid_M()) grid->AtkTile(t);
    co_await WaitSeconds{timeDelay};
  }
  co_await WaitSeconds{delayActionDone};
  // "skill1" passes no callback, so an empty one must be accepted.
  if (onDoneAtk) onDoneAtk();
}

}  // namespace gg
