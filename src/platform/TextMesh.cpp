// World text labels.
#include "platform/TextMesh.h"

#include <algorithm>

#include "platform/DrawList.h"
#include "platform/ScreenMapping.h"
#include "platform/Transform.h"

namespace gg {

// Line pitch of the interface font relative to its size; only used to put the first or last
// line's edge on the anchor, so a close value is enough.
static constexpr float kLinePitch = 1.17f;

void TextMesh::AppendDrawing(const ScreenMapping& world, DrawList& out) const {
  if (text.empty() || color.a <= 0 || characterSize <= 0) return;
  const ScreenMapping m = ScreenMapping::Local(*transform(), world);
  const float sizePx = characterSize * m.UnitHeight();
  if (sizePx < 0.5f) return;
  const int lines = 1 + int(std::count(text.begin(), text.end(), '\n'));
  const Vec2 at = m.origin;

  DrawText t;
  t.text = text;
  t.sizePx = sizePx;
  t.bold = bold;
  t.color = color;
  t.outline = outline;
  t.outlineColor = outlineColor;
  // A zero-size box centres the block on its y and puts left-aligned text's start, centred
  // text's middle or right-aligned text's end on its x.
  const int col = int(anchor) % 3, row = int(anchor) / 3;
  t.align = col == 0 ? TextAlign::Left : (col == 1 ? TextAlign::Center : TextAlign::Right);
  const float halfBlock = 0.5f * sizePx * kLinePitch * float(lines);
  t.x = at.x;
  t.y = row == 0 ? at.y + halfBlock : (row == 1 ? at.y : at.y - halfBlock);
  t.w = 0;
  t.h = 0;
  out.commands.emplace_back(std::move(t));
}

}  // namespace gg
