// Heroes: stunned by strikes, direction arrow, turn icon.
#include "units/BaseHero.h"

#include <cmath>

#include "board/Tile.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "units/CharacterStateController.h"
#include "units/HPController.h"
#include "units/SkillController.h"
#include "units/UnitInfo.h"
#include "units/UnitManager.h"
#include "units/UnitTrace.h"

namespace gg {

// A strike changes a hero's state but not its hit points, so the trace reports the current value
// and the damage argument is ignored. Turning moves the direction index, then redraws the arrow
// and mirrors the model, both from the first cell of the new direction, so the index must change
// first.
void BaseHero::GetHit(int /*hitValue*/, Action /*eventActionState*/, Action /*endActionState*/) {
  const HPController* hp = hpController.get();
  TraceHit(*this, hp ? hp->currentValue : 0);
  if (CharacterStateController* s = stateController.get()) s->SetState(CharacterState::Stun, Action{}, Action{});
  setStunEffect(true);
  if (UnitManager* units = Roster())
    units->Announce(PlayEventData{PlayEvent::Strike, this, OccupiedTile.get(), transform()->position()});
}

void BaseHero::setArrow() {
  GameObject* arrow = _arrow.get();
  if (!arrow || !isCanChangeDir()) return;
  SkillGrid grid = getSkillGrid();
  if (grid._skillGrid.empty()) return;
  Vec2 p = grid._skillGrid.front();
  // Converts the cell offset to degrees: (1, 0) gives 0 and (0, 1) gives 90. It is set before the
  // arrow is switched on because the arrow reads its rotation at activation.
  arrow->transform()->SetRotation(std::atan2(p.y, p.x) * 57.29578f);
  // Switching off first forces a fresh activation, which restarts the motion and the hide timer
  // even if the arrow was already showing.
  arrow->SetActive(false);
  arrow->SetActive(isCanChangeDir());
}

void BaseHero::Turn() {
  const int directions = skillDirectionCount();
  // Wraps after the last direction: with four, 3 goes to 0. With none, it stays at 0.
  skillGridID = skillGridID + 1 < directions ? skillGridID + 1 : 0;
  setArrow();
  if (CharacterStateController* model = stateController.get()) {
    Transform* t = model->transform();
    Vec3 scale = t->localScale();
    float s = std::fabs(scale.x);
    SkillGrid grid = getSkillGrid();
    float px = grid._skillGrid.empty() ? 0 : grid._skillGrid.front().x;
    // Only the sign changes, so the model keeps its width. A vertical first cell has x of 0 and
    // flips the current sign: -1 becomes 1.
    float x = px > 0 ? s : px < 0 ? -s : -scale.x;
    t->SetLocalScale({x, 0.5f, 1});
  }
}

void BaseHero::Start() {
  if (GameObject* icon = _changeDirIcon.get()) icon->SetActive(UnitInfo && UnitInfo->skillOfChar.canChangeDirection);
}

void BaseHero::Update() {
  if (!engine()->input().GetButton()) return;
  if (GameObject* arrow = _arrow.get()) arrow->SetActive(false);
}

void BaseHero::RemapRefs(RefRemapper& m) {
  BaseUnit::RemapRefs(m);
  m(_changeDirIcon);
  m(_arrow);
}

}  // namespace gg
