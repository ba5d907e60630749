// An enemy: shows its hit points as a row of hearts that empty from the right, plays "hurt"
// when struck and surviving, and at 0 plays "die", then hides itself and frees its cell (it
// stays in the unit manager's list). It is mirrored at random and now and then plays its
// alternative idle while standing in Idle.
#pragma once
#include "units/BaseUnit.h"

namespace gg {

class Routine;
class SpriteContentSizeFitter;

class BaseEnemy : public ComponentT<BaseEnemy, BaseUnit> {
 public:
  ObjRef heartPrefab;                        // one heart; its first child is the filled part
  Ref<SpriteContentSizeFitter> heartManager;  // the row that holds the hearts

  void SetInfo(UnitInfoPtr info) override;
  void GetHit(int hitValue, Action eventActionState, Action endActionState) override;

  void RemapRefs(RefRemapper& m) override;

 private:
  Routine FirstIdleVariation();
  Routine IdleVariation();
  void TryIdle2();
};

}  // namespace gg
