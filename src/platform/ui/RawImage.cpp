// Drawing of named pictures in interface boxes.
#include "platform/ui/RawImage.h"

namespace gg {

// Turns the element's screen box into one picture command, placed by its centre in draw-list
// coordinates, and adds it to the list only when ApplyClip returns true.
void RawImage::AppendDrawing(const UIDrawContext& ctx, DrawList& out) const {
  Color c = DrawColor(ctx);
  if (texture.empty() || c.a <= 0 || ctx.screenRect.empty()) return;
  Rect d = ctx.ToDrawList(ctx.screenRect);
  DrawPicture cmd;
  cmd.picture = texture;
  cmd.cx = d.x + d.width * 0.5f;
  cmd.cy = d.y + d.height * 0.5f;
  cmd.w = d.width;
  cmd.h = d.height;
  cmd.color = c;
  if (ctx.ApplyClip(cmd, ctx.screenRect)) out.commands.emplace_back(std::move(cmd));
}

}  // namespace gg
