// The "DodidDash" test scene's trigger: a press of the primary button, while no dash effect is
// left in the scene, marks the pressed point with a new target tagged "DodidTarget" and sends
// a new dash effect from the start point, so the demo can be watched again and again.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

class RefRemapper;

class DodidDashLauncher : public ComponentT<DodidDashLauncher> {
 public:
  ObjRef dashPrefab;    // template carrying a DodidDash
  ObjRef targetPrefab;  // template of the mark
  Vec2 startPoint;      // where each dash sets out from

  // A target at `point` and a dash from the start point; false (nothing made) while a dash
  // is still in the scene or a template is missing.
  bool Launch(Vec2 point);

  void Update() override;
  void RemapRefs(RefRemapper& m) override;
};

}  // namespace gg
