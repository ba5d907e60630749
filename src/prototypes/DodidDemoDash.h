// The dashing hero's attack as a stand-alone demo: a press of the primary button (held: one
// attack after another) plays "attack" while the skeleton dashes `cellNumber` cells down and
// forward, charging, striking at the attack event and snapping back at the move event; the
// flip key first turns the dash to the other side. Idle between attacks; no new attack starts
// before the running one has completed.
//
// Hierarchy: `flip` mirrors everything beneath it, the skeleton among it, so the dash offset
// (1, -1) x cellNumber is taken in the flipped frame. `trail`, `fxCharge` and `fxImpact` are
// shown and hidden along the attack.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

class RefRemapper;
class SkeletonAnimation;

class DodidDemoDash : public ComponentT<DodidDemoDash> {
 public:
  // This engine's pointer has one button; the flipping attack is asked for with this key.
  static constexpr const char* kFlipKey = "f";

  float dashTime = 0.333f;  // seconds out
  float moveTime = 0.1f;    // seconds back
  int cellNumber = 3;
  ObjRef flip;              // its local scale mirrors the demo
  bool isDashingLeft = false;
  Ref<SkeletonAnimation> spine;
  ObjRef trail, fxCharge, fxImpact;
  std::string attackEvent, dashEvent, moveEvent;  // animation event names
  Vec3 originPos;           // the skeleton's local rest position
  bool isAttacking = false;

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  void Attack();
  void OnAnimationEvent(const std::string& eventName);
  void OnAnimationComplete();
};

}  // namespace gg
