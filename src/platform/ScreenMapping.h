// An affine map from a 2D local space (x right, y up, in that space's units) to screen pixels
// (origin top-left, y down), and the placement of pictures through it. World drawing maps each
// object's local space through the main camera; interface drawing (a skeleton on a panel) builds
// its mapping from its own rectangle.
#pragma once
#include "platform/DrawList.h"
#include "platform/Math.h"

namespace gg {

class Camera;
class Transform;

struct ScreenMapping {
  Vec2 origin;          // pixel position of local (0, 0)
  Vec2 ex{1, 0};        // pixel offset of one local unit along x
  Vec2 ey{0, -1};       // pixel offset of one local unit along y (up in local space)

  Vec2 Point(Vec2 p) const { return origin + ex * p.x + ey * p.y; }
  Vec2 Vector(Vec2 v) const { return ex * v.x + ey * v.y; }
  // Pixels per local unit along local y (text height, uniform sizes).
  float UnitHeight() const { return ey.Length(); }
  // The same map with local x mirrored (a flipped model).
  ScreenMapping FlippedX() const { return {origin, ex * -1.0f, ey}; }

  // A space of `pxPerUnit` pixels per unit, y up, with its origin at `originPx`.
  static ScreenMapping Uniform(Vec2 originPx, float pxPerUnit) {
    return {originPx, {pxPerUnit, 0}, {0, -pxPerUnit}};
  }
  // World space as `camera` shows it on a screen of the camera's pixel size.
  static ScreenMapping World(const Camera& camera);
  // `transform`'s local space (its position, rotation and scale through every parent) as
  // `world` shows it.
  static ScreenMapping Local(const Transform& transform, const ScreenMapping& world);
};

// Places a picture over a parallelogram of local space: centred at `centre`, its full width
// along `xAxis` and full height along `yAxis` (local units). Fills out's centre, size, rotation
// and flipX (a mirrored map or axis pair shows as a flipped picture); picture, colour, tiling
// and clip are left to the caller. False, with `out` untouched, when it would cover no area.
bool PlacePicture(const ScreenMapping& map, Vec2 centre, Vec2 xAxis, Vec2 yAxis, DrawPicture& out);

}  // namespace gg
