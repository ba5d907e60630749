// Local-to-screen maps and picture placement.
#include "platform/ScreenMapping.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Transform.h"

namespace gg {

static constexpr float kDegPerRad = 57.29577951308232f;

ScreenMapping ScreenMapping::World(const Camera& camera) {
  // The camera's conversion gives pixels with y up; the draw list counts y down.
  const float h = camera.pixelHeight();
  Vec3 o = camera.WorldToScreenPoint({0, 0, 0});
  Vec3 x = camera.WorldToScreenPoint({1, 0, 0});
  Vec3 y = camera.WorldToScreenPoint({0, 1, 0});
  ScreenMapping m;
  m.origin = {o.x, h - o.y};
  m.ex = {x.x - o.x, -(x.y - o.y)};
  m.ey = {y.x - o.x, -(y.y - o.y)};
  return m;
}

ScreenMapping ScreenMapping::Local(const Transform& transform, const ScreenMapping& world) {
  Vec3 o = transform.TransformPoint({0, 0, 0});
  Vec3 x = transform.TransformPoint({1, 0, 0}) - o;
  Vec3 y = transform.TransformPoint({0, 1, 0}) - o;
  return {world.Point(o.xy()), world.Vector(x.xy()), world.Vector(y.xy())};
}

bool PlacePicture(const ScreenMapping& map, Vec2 centre, Vec2 xAxis, Vec2 yAxis, DrawPicture& out) {
  const Vec2 sx = map.Vector(xAxis);
  const Vec2 sy = map.Vector(yAxis);  // the picture's upward edge on screen
  const float w = sx.Length(), h = sy.Length();
  if (!(w > 1e-4f) || !(h > 1e-4f)) return false;
  // Unmirrored, a picture's right edge and upward edge turn clockwise-negative on a y-down
  // screen (cross < 0). A positive cross is a mirror image: keep the up edge, flip across it.
  const float cross = sx.x * sy.y - sx.y * sy.x;
  const Vec2 c = map.Point(centre);
  out.cx = c.x;
  out.cy = c.y;
  out.w = w;
  out.h = h;
  if (cross <= 0) {
    out.rotationDeg = std::atan2(sx.y, sx.x) * kDegPerRad;
    out.flipX = false;
  } else {
    out.rotationDeg = std::atan2(sy.x, -sy.y) * kDegPerRad;
    out.flipX = true;
  }
  if (std::fabs(out.rotationDeg) < 1e-4f) out.rotationDeg = 0;
  return true;
}

}  // namespace gg
