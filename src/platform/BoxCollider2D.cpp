// Pointer boxes.
#include "platform/BoxCollider2D.h"

#include <cmath>

#include "platform/Engine.h"

namespace gg {

// Registers the box with the engine while it is live and tests points against its world bounds,
// edges included.
void BoxCollider2D::OnEnable() { engine()->RegisterCollider(this); }
void BoxCollider2D::OnDisable() { engine()->UnregisterCollider(this); }

bool BoxCollider2D::Contains(Vec2 world) const {
  Vec3 center = transform()->TransformPoint({offset.x, offset.y, 0});
  Vec3 scale = transform()->lossyScale();
  // A mirrored object has a negative scale: size 2 at scale -3 still gives a half width of 3.
  float hw = std::fabs(size.x * scale.x) * 0.5f, hh = std::fabs(size.y * scale.y) * 0.5f;
  return world.x >= center.x - hw && world.x <= center.x + hw && world.y >= center.y - hh && world.y <= center.y + hh;
}

}  // namespace gg
