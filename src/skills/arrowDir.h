// The motion of the direction arrow above a deployed hero: every activation puts it 0.3
// above its parent and shuttles it 0.2 world units out along the way it points and back,
// until it hides itself `_timeDeactive` seconds later. Deactivation by anyone stops the
// timer and any tween on the arrow.
#pragma once
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace gg {

class arrowDir : public ComponentT<arrowDir> {
 public:
  float _timeDeactive = 10;  // seconds visible after each activation
  float _speed = 10;         // world units per second

  Vec2 origin, target, backPoint;

  bool autoDeactivationRunning() const;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  Routine AutoDeactive();

  RoutineId _autoDeactiveRoutine{};
};

}  // namespace gg
