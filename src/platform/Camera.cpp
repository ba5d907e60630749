// Orthographic camera conversions.
#include "platform/Camera.h"

#include "platform/Engine.h"

namespace gg {

// Registers live cameras with the engine and converts between screen pixels and world points. Both
// directions use the scale from WorldPerPixel and place the camera's position at the screen's
// centre.
void Camera::OnEnable() { engine()->RegisterCamera(this); }
void Camera::OnDisable() { engine()->UnregisterCamera(this); }

float Camera::pixelWidth() const { return float(engine()->screenWidth()); }
float Camera::pixelHeight() const { return float(engine()->screenHeight()); }
float Camera::aspect() const { return pixelHeight() > 0 ? pixelWidth() / pixelHeight() : 1.0f; }
// The screen's height covers twice orthographicSize: size 5 on 1000 pixels gives 0.01 units per
// pixel.
float Camera::WorldPerPixel() const { return pixelHeight() > 0 ? 2 * orthographicSize / pixelHeight() : 0; }

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 c = transform()->position();
  float k = WorldPerPixel();
  return {c.x + (screen.x - pixelWidth() * 0.5f) * k, c.y + (screen.y - pixelHeight() * 0.5f) * k, c.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = transform()->position();
  float k = WorldPerPixel();
  // The scale is 0 on a screen without height, and dividing by it would give no usable point.
  if (k == 0) return {};
  return {(world.x - c.x) / k + pixelWidth() * 0.5f, (world.y - c.y) / k + pixelHeight() * 0.5f, world.z - c.z};
}

}  // namespace gg
