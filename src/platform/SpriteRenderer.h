// Draws a sprite at its object's place: centred on the object, rotated and scaled by its
// transform (parents included), tinted by `color`. Simple mode shows the sprite at its world
// size times the scale; Tiled mode covers `size` (world units, times the scale) with copies of
// the sprite at that same scale, starting from the top-left corner.
#pragma once
#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/WorldRenderer.h"

namespace gg {

class SpriteRenderer : public ComponentT<SpriteRenderer, WorldRenderer> {
 public:
  enum class DrawMode { Simple, Tiled };

  Sprite sprite;
  Color color;
  bool flipX = false, flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  Vec2 size;  // world size in Tiled mode

  // Drawn size before the transform's scale: the sprite's in Simple mode, `size` in Tiled.
  // An invalid sprite that names a picture is drawn one unit square so the missing picture
  // shows (and gets reported) instead of silently vanishing.
  Vec2 LocalSize() const;

  void AppendDrawing(const ScreenMapping& world, DrawList& out) const override;
};

}  // namespace gg
