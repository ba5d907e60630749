// Drawing of pictures in interface boxes.
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"

namespace gg {

// Turns the element's box, sprite and fill settings into draw commands, a DrawPicture for a named
// sprite and a DrawRect otherwise. AppendDrawing first fits the box to the aspect ratio or narrows
// the clip for a partial fill, then sends the shadow, the outline copies and the image itself, in
// that order, through the same emit step. NativeSize serves the preferred size, SetNativeSize and
// the tile size alike.
Vec2 Image::NativeSize() const {
  if (!sprite.valid()) return {0, 0};
  const float k = 100.0f / sprite.pixelsPerUnit;
  return {sprite.widthPx * k, sprite.heightPx * k};
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !sprite.valid()) return;
  Vec2 n = NativeSize();
  rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, n.x);
  rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, n.y);
}

namespace {

// Multiplying the alphas lets an effect fade with its graphic: 0.5 on a graphic at 0.5 is drawn at
// 0.25.
Color EffectColor(Color effect, bool useGraphicAlpha, const Color& graphic) {
  if (useGraphicAlpha) effect.a *= graphic.a;
  return effect;
}

}  // namespace

void Image::AppendDrawing(const UIDrawContext& ctxIn, DrawList& out) const {
  Color c = DrawColor(ctxIn);
  Rect r = ctxIn.screenRect;
  if (r.empty()) return;
  if (preserveAspect && sprite.valid() && type != Type::Filled) {
    float aspect = sprite.widthPx / sprite.heightPx;
    if (r.width / r.height > aspect) {
      // The box is wider than the picture, so height decides: a square picture in 200 by 100
      // becomes 100 wide, moved right by 50.
      float w = r.height * aspect;
      r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    } else {
      float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
  }

  UIDrawContext ctx = ctxIn;
  if (type == Type::Filled) {
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    Rect part = r;
    if (fillMethod == FillMethod::Horizontal) {
      part.width = r.width * f;
      if (fillOrigin == 1) part.x = r.xMax() - part.width;
    } else {
      part.height = r.height * f;
      if (fillOrigin == 1) part.y = r.yMax() - part.height;
    }
    // Filling narrows the clip and leaves the box alone, so the picture keeps its scale. A box 200
    // wide at 0.25 shows 50, starting at x + 150 for origin 1. The shadow and outline are cut by
    // the same clip.
    ctx.clip = ctx.clipped ? Rect::Intersect(ctx.clip, part) : part;
    ctx.clipped = true;
    if (ctx.clip.empty()) return;
  }

  auto emit = [&](Rect box, Color color) {
    if (color.a <= 0) return;
    Rect d = ctx.ToDrawList(box);
    if (sprite.name.empty()) {
      DrawRect cmd;
      cmd.cx = d.x + d.width * 0.5f;
      cmd.cy = d.y + d.height * 0.5f;
      cmd.w = d.width;
      cmd.h = d.height;
      cmd.color = color;
      if (ctx.ApplyClip(cmd, box)) out.commands.emplace_back(std::move(cmd));
      return;
    }
    DrawPicture cmd;
    cmd.picture = sprite.name;
    cmd.cx = d.x + d.width * 0.5f;
    cmd.cy = d.y + d.height * 0.5f;
    cmd.w = d.width;
    cmd.h = d.height;
    cmd.color = color;
    if (type == Type::Tiled && sprite.valid()) {
      Vec2 n = NativeSize();
      cmd.tiled = true;
      cmd.tileW = n.x * ctx.pixelScale.x;
      cmd.tileH = n.y * ctx.pixelScale.y;
    }
    if (ctx.ApplyClip(cmd, box)) out.commands.emplace_back(std::move(cmd));
  };
  auto offset = [&](Vec2 units) {
    return Rect{r.x + units.x * ctx.pixelScale.x, r.y + units.y * ctx.pixelScale.y, r.width, r.height};
  };

  // A fully transparent image draws no effects either, even those that ignore the graphic's alpha.
  if (c.a <= 0) return;
  if (ctx.shadow) emit(offset(ctx.shadow->effectDistance), EffectColor(ctx.shadow->effectColor, ctx.shadow->useGraphicAlpha, c));
  if (ctx.outline) {
    Vec2 d = ctx.outline->effectDistance;
    Color oc = EffectColor(ctx.outline->effectColor, ctx.outline->useGraphicAlpha, c);
    // The outline is four copies of the box, one shifted towards each diagonal.
    for (Vec2 o : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}}) emit(offset(o), oc);
  }
  emit(r, c);
}

}  // namespace gg
