// Direction arrow motion and self-hiding.
#include "skills/arrowDir.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Tweens.h"

namespace gg {

namespace {
// Each activation fixes two end points in world space, and every frame moves the arrow towards the
// one held in `backPoint`, swapping ends on arrival. A routine started at the same time switches
// the object off, and its id is shared with the disable step, which cancels it on an early
// switch-off.
constexpr float kDegToRad = 0.017453292f;
constexpr float kNudge = 0.2f;
}  // namespace

bool arrowDir::autoDeactivationRunning() const {
  return engine() && engine()->IsRoutineRunning(_autoDeactiveRoutine);
}

void arrowDir::OnEnable() {
  transform()->SetLocalPosition({0, 0.3f, 0});
  _autoDeactiveRoutine = StartRoutine(AutoDeactive());
  // Must follow the local position reset, or the shuttle would start from wherever the last run
  // stopped.
  origin = transform()->position().xy();
  const float a = transform()->rotation() * kDegToRad;
  const Vec2 right{std::cos(a), std::sin(a)};
  target = origin + right * kNudge;
  backPoint = target;
}

void arrowDir::Update() {
  const Vec2 here = transform()->position().xy();
  const Vec2 toGo = backPoint - here;
  const float distance = toGo.Length();
  const float step = _speed * engine()->time().deltaTime;
  // Landing exactly on the end point makes the equality test below succeed and avoids dividing by
  // a zero distance. At speed 10 and a 0.02 second frame, one step covers the whole 0.2.
  const Vec2 next = distance <= step ? backPoint : here + toGo * (step / distance);
  transform()->SetPosition({next.x, next.y, 0});
  if (next == backPoint) {
    const Vec2 d = backPoint - target;
    backPoint = (d.x * d.x + d.y * d.y) < 1e-10f ? origin : target;
  }
}

void arrowDir::OnDisable() {
  if (engine()->IsRoutineRunning(_autoDeactiveRoutine)) StopRoutine(_autoDeactiveRoutine);
  _autoDeactiveRoutine = {};
  Tweens::Of(*engine()).KillTweensOf(transform(), false);
}

Routine arrowDir::AutoDeactive() {
  co_await WaitSeconds{_timeDeactive};
  // Cleared before the switch-off, so `OnDisable` finds no timer to stop while this routine is
  // still finishing.
  _autoDeactiveRoutine = {};
  gameObject()->SetActive(false);
}

}  // namespace gg
