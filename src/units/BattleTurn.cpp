// The battle turn, the victory check and clearing the level.
#include "units/BattleTurn.h"

#include <algorithm>

#include "board/GridManager.h"
#include "frame/GameManager.h"
#include "platform/ui/UIOpenClose.h"
#include "units/BaseEnemy.h"
#include "units/BaseHero.h"
#include "units/HPController.h"
#include "units/UnitManager.h"
#include "units/UnitTrace.h"

namespace gg {

namespace {

bool IsDeadUnit(const BaseUnit& unit) {
  const HPController* hp = unit.hpController.get();
  return unit.CurrentState() == CharacterState::Die || (hp && hp->currentValue == 0);
}

}  // namespace

void BattleTurn::GiveTurnTo(int i) {
  UnitManager& u = units_;
  GameManager* gm = u.State();
  if (!gm) return;
  // Fight while a hero is still held would start a hero the release then takes away, and
  // the turn would never come back: the press is ignored.
  if (i == 0 && u.SelectedHero) return;
  for (;; ++i) {
    if (gm->GameState == GameState::GameOver) return;
    if (gm->GameState == GameState::BattleTurn && i == 0) return;  // a second Fight press
    if (i == 0) {
      // The board as fought is the last step, even when Fight came in the frame of the change.
      if (u.Deployed(&u.lastFight)) u.history.Track(u.lastFight);
      u.lastFightSteps = u.history;
      u.Announce(PlayEventData{PlayEvent::Fight});
      if (GridManager* grid = u.Board()) grid->showHighLightedPos(false);
      if (UIOpenClose* b = u.btnHint.get()) b->Toggle();
      if (UIOpenClose* b = u.btnReset.get()) b->Toggle();
    }
    gm->GameState = GameState::BattleTurn;
    if (i >= int(u._heroesUnits.size())) {
      gm->GameState = GameState::GameOver;
      u.Announce(PlayEventData{PlayEvent::LevelEnded});
      return;
    }
    BaseHero* hero = u._heroesUnits[size_t(i)].get();
    if (!hero) continue;
    Ref<UnitManager> self = &u;
    hero->StartAtk([self, i] {
      if (UnitManager* units = self.get()) units->ChangeToSkillOf1(i + 1);
    });
    return;
  }
}

bool BattleTurn::checkVictory(std::string& reason) const {
  const UnitManager& u = units_;
  bool won = true;
  reason = "All enemies have been defeated!";
  // A dead villager loses the level before the enemies are looked at.
  auto citizenDead = [](const Ref<BaseUnit>& r) { return r && IsDeadUnit(*r); };
  auto enemyAlive = [](const Ref<BaseEnemy>& r) { return r && !IsDeadUnit(*r); };
  if (std::any_of(u.citizenUnits.begin(), u.citizenUnits.end(), citizenDead)) {
    reason = "Don't kill villager!";
    won = false;
  } else if (std::any_of(u.enemiesUnits.begin(), u.enemiesUnits.end(), enemyAlive)) {
    reason = "Not all enemy defeated!";
    won = false;
  }
  u.engine()->trace().Emit("victory", {{"won", won}, {"reason", reason}});
  return won;
}

void BattleTurn::DeleteUnits() {
  Engine& e = *units_.engine();
  auto clear = [&e](auto& list) {
    for (auto& r : list)
      if (BaseUnit* unit = r.get()) {
        TraceRemoved(*unit);
        e.Destroy(unit->gameObject());
      }
    list.clear();
  };
  clear(units_._heroesUnits);
  clear(units_.enemiesUnits);
  clear(units_.citizenUnits);
}

}  // namespace gg
