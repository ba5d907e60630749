// An orthographic camera: it looks down -z at its object's position, shows `orthographicSize`
// world units above and below its centre, and converts between screen pixels (origin
// bottom-left) and world points.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace gg {

class Camera : public ComponentT<Camera> {
 public:
  float orthographicSize = 5;
  Color backgroundColor{0.36f, 0.72f, 0.95f, 1};

  // A live camera is known to the engine, which picks the main one among them.
  void OnEnable() override;
  void OnDisable() override;

  // Width over height of the screen it draws to.
  float aspect() const;
  float pixelWidth() const;
  float pixelHeight() const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // World units per screen pixel.
  float WorldPerPixel() const;
};

}  // namespace gg
