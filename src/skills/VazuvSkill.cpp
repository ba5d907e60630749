// Vazuv's walks through everything to the units on his line.
#include "skills/VazuvSkill.h"

#include "board/GridManager.h"
#include "board/Tile.h"
#include "units/BaseUnit.h"
#include "units/CharacterStateController.h"
#include "units/SkillCharInfo.h"

namespace gg {

namespace {
// The effect walk and the strike walk both go through the current grid's offsets in list order and
// skip any cell without an occupied tile. "spawn" starts the effects and "skill1" the strikes,
// each reading the hero's tile and grid when its event fires. The walks share no progress: they
// keep the same pace only because both use this test and the same per-cell delay.
bool HoldsUnit(const Tile* t) { return t && t->OccupiedUnit; }
}  // namespace

void VazuvSkill::ShowVFXSkill(SkillEvents& eventsSkill) {
  Ref<VazuvSkill> self(this);

  AddSkillEvent(eventsSkill, "spawn", [self] {
    VazuvSkill* me = self.get();
    BaseUnit* u = me ? me->unit() : nullptr;
    const SkillCharInfo* s = me ? me->skill() : nullptr;
    if (!u || !s) return;
    me->PlaySkillSound();
    std::optional<Vec2> center = me->TileCenter();
    if (!center) return;
    const SkillGrid& g = u->skillGrid();
    me->StartRoutine(me->spawnEffectAtkDelay(*center, g._skillGrid, g.isObstacle, u->getFxTilesStart(),
                                             u->getFxTiles(), s->delaySingleTile));
  });

  AddSkillEvent(eventsSkill, "skill1", [self] {
    VazuvSkill* me = self.get();
    BaseUnit* u = me ? me->unit() : nullptr;
    const SkillCharInfo* s = me ? me->skill() : nullptr;
    if (!u || !s) return;
    std::optional<Vec2> center = me->TileCenter();
    if (!center) return;
    const bool hide = s->requireDeactiveModel;
    // The model is held by reference, so the later switch-on does nothing if the model is gone by
    // then.
    ObjRef model = u->stateController ? ObjRef(u->stateController->gameObject()) : ObjRef();
    Action showAgain = [model, hide] {
      if (hide && model) model->SetActive(true);
    };
    const SkillGrid& g = u->skillGrid();
    me->StartRoutine(me->AtkGridDelay(*center, g._skillGrid, g.isObstacle, s->delaySingleTile,
                                      s->delayActionDone, showAgain));
    if (hide && model) model->SetActive(false);
  });
}

Routine VazuvSkill::spawnEffectAtkDelay(Vec2 center, const std::vector<Vec2>& skillGrid, bool /*isObstacle*/,
                                        const std::vector<std::string>& fxStartTiles, const std::vector<std::string>& fxTiles,
                                        float timeDelay) {
  if (!TileAt(center)) co_return;
  SpawnEffects(fxStartTiles, center);
  for (Vec2 offset : skillGrid) {
    const Vec2 cell = center + offset;
    if (!HoldsUnit(TileAt(cell))) continue;
    SpawnEffects(fxTiles, cell);
    co_await WaitSeconds{timeDelay};
  }
}

Routine VazuvSkill::AtkGridDelay(Vec2 center, const std::vector<Vec2>& skillGrid, bool /*isObstacle*/, float timeDelay,
                                 float delayActionDone, Action onDoneAtk) {
  // A center off the board ends the walk here, before any strike and without calling `onDoneAtk`.
  if (!TileAt(center)) co_return;
  for (Vec2 offset : skillGrid) {
    Tile* t = TileAt(center + offset);
    if (!HoldsUnit(t)) continue;
    if (GridManager* grid = grid_M()) grid->AtkTile(t);
    // Only struck cells reach this wait. For cells empty, occupied, occupied and a delay of 0.1,
    // the strikes fall at 0 and 0.1 seconds, and the final wait starts at 0.2.
    co_await WaitSeconds{timeDelay};
  }
  // This wait runs even when no cell held a unit, so the end is then reported after
  // `delayActionDone` alone.
  co_await WaitSeconds{delayActionDone};
  if (onDoneAtk) onDoneAtk();
}

}  // namespace gg
