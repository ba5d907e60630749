// Launching the dash effect again on a press.
#include "prototypes/DodidDashLauncher.h"

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "prototypes/DodidDash.h"

namespace gg {

bool DodidDashLauncher::Launch(Vec2 point) {
  Engine& e = *engine();
  // All refusals come before the first Instantiate, so a refused launch leaves no lone mark
  // behind.
  if (!dashPrefab || !targetPrefab || e.FindObjectOfType<DodidDash>()) return false;
  GameObject* target = e.Instantiate(targetPrefab.get(), {point.x, point.y, 0}, 0);
  // Tagging the instance lets the dash find it whatever tag the template carries.
  target->SetTag(DodidDash::kTargetTag);
  e.Instantiate(dashPrefab.get(), {startPoint.x, startPoint.y, 0}, 0);
  return true;
}

void DodidDashLauncher::Update() {
  const Input& input = engine()->input();
  if (!input.GetButtonDown()) return;
  Camera* cam = engine()->mainCamera();
  if (!cam) return;
  Vec2 p = input.pointerPosition();
  Vec3 w = cam->ScreenToWorldPoint({p.x, p.y, 0});
  // The result is dropped on purpose of the rule in Launch: a press during a running dash makes
  // nothing.
  Launch({w.x, w.y});
}

void DodidDashLauncher::RemapRefs(RefRemapper& m) {
  m(dashPrefab);
  m(targetPrefab);
}

}  // namespace gg
