// Enemies: hearts, vanishing at death, random mirroring and the occasional alternative idle.
#include "units/BaseEnemy.h"

#include "board/Tile.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/RefRemapper.h"
#include "platform/Routine.h"
#include "units/CharacterStateController.h"
#include "units/HPController.h"
#include "units/SpriteContentSizeFitter.h"

namespace gg {

void BaseEnemy::SetInfo(UnitInfoPtr info) {
  BaseUnit::SetInfo(std::move(info));
  if (gameObject()->activeInHierarchy()) {
    StartRoutine(FirstIdleVariation());
    StartRoutine(IdleVariation());
  }
  Random& rng = engine()->random();
  bool mirrored = rng.Range(0, 2) == 1;
  transform()->SetLocalScale({mirrored ? -1.f : 1.f, 1, 1});

  SpriteContentSizeFitter* row = heartManager.get();
  const HPController* hp = hpController.get();
  if (!row || !hp) return;
  if (const GameObject* heart = heartPrefab.get())
    for (int i = 0; i < hp->currentValue; ++i) engine()->Instantiate(heart, row->gameObject());
  row->ResetSize();
}

void BaseEnemy::TryIdle2() {
  CharacterStateController* s = stateController.get();
  if (!s || s->CurrentState() != CharacterState::Idle) return;
  Ref<CharacterStateController> state = s;
  s->SetState(CharacterState::Idle2, Action{}, [state] {
    CharacterStateController* st = state.get();
    if (st && st->CurrentState() == CharacterState::Idle2) st->SetState(CharacterState::Idle, Action{}, Action{});
  });
}

Routine BaseEnemy::FirstIdleVariation() {
  co_await WaitSeconds{engine()->random().Range(0.f, 5.f)};
  TryIdle2();
}

Routine BaseEnemy::IdleVariation() {
  for (;;) {
    co_await WaitSeconds{engine()->random().Range(5.f, 25.f)};
    TryIdle2();
  }
}

void BaseEnemy::GetHit(int hitValue, Action /*eventActionState*/, Action /*endActionState*/) {
  ObjRef self = gameObject();
  Ref<BaseEnemy> me = this;
  BaseUnit::GetHit(hitValue, Action{}, [self, me] {
    if (GameObject* o = self.get()) o->SetActive(false);
    if (BaseEnemy* e = me.get())
      if (Tile* t = e->OccupiedTile.get()) t->OccupiedUnit = nullptr;
  });
  const HPController* hp = hpController.get();
  const SpriteContentSizeFitter* row = heartManager.get();
  if (!hp || !row) return;
  // Each heart past the hit points left has its first part (the fill) switched off. Read
  // by index: switching a part off moves no object.
  const GameObject* hearts = row->gameObject();
  size_t shown = 0;  // hearts that still exist, as a list of them would count them
  for (size_t i = 0; i < hearts->childIds().size(); ++i) {
    GameObject* heart = hearts->childAt(i);
    if (!heart) continue;
    if (int(shown++) < hp->currentValue) continue;
    for (size_t k = 0; k < heart->childIds().size(); ++k)
      if (GameObject* part = heart->childAt(k)) {
        part->SetActive(false);
        break;
      }
  }
}

void BaseEnemy::RemapRefs(RefRemapper& m) {
  BaseUnit::RemapRefs(m);
  m(heartPrefab);
  m(heartManager);
}

}  // namespace gg
