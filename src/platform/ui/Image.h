// A picture filling an element's box, tinted by its colour; a plain rectangle of the colour
// when it has no sprite.
//
// Types: Simple and Sliced stretch the picture over the box (no nine-slice borders); Tiled
// repeats it at its natural size; Filled shows only `fillAmount` (0..1) of the box, from the
// left (fillOrigin 0) or the right (1) — or bottom / top for the vertical method — with the
// picture itself not squeezed (a loading bar). preserveAspect fits the picture's aspect ratio
// inside the box, centred. Natural size: the sprite's pixels at 100 pixels per unit
// (a sprite with pixelsPerUnit 200 is half as large).
#pragma once
#include "platform/Sprite.h"
#include "platform/ui/Graphic.h"

namespace gg {

class Image : public ComponentT<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical };

  Sprite sprite;
  Type type = Type::Simple;
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;

  // The sprite's size in units (zero without a measured sprite).
  Vec2 NativeSize() const;
  // Sizes the box to the sprite (keeping the anchors).
  void SetNativeSize();

  void AppendDrawing(const UIDrawContext& ctx, DrawList& out) const override;
  Vec2 PreferredSize() const override { return NativeSize(); }
};

}  // namespace gg
