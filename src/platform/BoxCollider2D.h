// A box that receives pointer notices. The engine sends the notices of the topmost box under
// the pointer to every component of its object.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace gg {

class BoxCollider2D final : public ComponentT<BoxCollider2D> {
 public:
  Vec2 size{1, 1};
  Vec2 offset{0, 0};

  void OnEnable() override;
  void OnDisable() override;
  // World-space bounds, from the object's position and scale (rotation is ignored).
  bool Contains(Vec2 world) const;
};

}  // namespace gg
