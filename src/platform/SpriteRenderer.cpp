// Sprite drawing.
#include "platform/SpriteRenderer.h"

#include <cmath>

#include "platform/DrawList.h"
#include "platform/ScreenMapping.h"
#include "platform/Transform.h"

namespace gg {

// Turns a sprite and its object's transform into at most one picture command on the draw list,
// with LocalSize supplying the extent that is mapped to the screen.
Vec2 SpriteRenderer::LocalSize() const {
  if (drawMode == DrawMode::Tiled) return size;
  if (sprite.valid()) return sprite.worldSize();
  return sprite.name.empty() ? Vec2{} : Vec2{1, 1};
}

void SpriteRenderer::AppendDrawing(const ScreenMapping& world, DrawList& out) const {
  if (sprite.name.empty() || color.a <= 0) return;
  const Vec2 local = LocalSize();
  const ScreenMapping m = ScreenMapping::Local(*transform(), world);
  DrawPicture p;
  if (!PlacePicture(m, {0, 0}, {local.x, 0}, {0, local.y}, p)) return;
  p.picture = sprite.name;
  p.color = color;
  // PlacePicture may already have set flipX, so the renderer's own flag toggles it and two flips
  // cancel out.
  p.flipX = p.flipX != flipX;
  p.flipY = flipY;
  if (drawMode == DrawMode::Tiled && sprite.valid()) {
    // One tile is the sprite at the object's scale: the picture's share of the rectangle.
    const Vec2 tile = sprite.worldSize();
    p.tiled = true;
    // A rectangle 200 wide on screen that covers 4 local units, with a 1-unit sprite, gives tiles
    // 200 * 1 / 4 = 50 wide.
    p.tileW = local.x != 0 ? p.w * tile.x / std::fabs(local.x) : 0;
    p.tileH = local.y != 0 ? p.h * tile.y / std::fabs(local.y) : 0;
  }
  out.commands.emplace_back(std::move(p));
}

}  // namespace gg
