// Text layout (wrapping, best fit) and its drawing.
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/TextMetrics.h"

namespace gg {

// A width of 0 tells Wrap not to wrap at all, so a box narrower than one unit is raised to 1.
// Otherwise a collapsed box would switch wrapping off.
std::vector<std::string> Text::LinesAt(float size, Vec2 boxSize) const {
  return TextMetrics::Wrap(text, size, bold, horizontalWrap ? std::max(boxSize.x, 1.0f) : 0.0f);
}

int Text::FittedFontSize(Vec2 boxSize) const {
  if (!resizeTextForBestFit) return fontSize;
  const int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
  // Searching downwards makes the first size that fits the largest one. The lower bound is
  // returned untested, so text may still overflow there: with limits 10 and 40, sizes 40 to 11 are
  // tried and 10 is the fallback.
  for (int s = hi; s > lo; --s) {
    std::vector<std::string> lines = LinesAt(float(s), boxSize);
    bool fits = float(lines.size()) * TextMetrics::LineHeight(float(s)) <= boxSize.y;
    // Widths need their own check because lines stay unwrapped when horizontalWrap is off, and
    // Wrap keeps at least one character per line however narrow the box.
    for (size_t i = 0; fits && i < lines.size(); ++i)
      fits = TextMetrics::Width(lines[i], float(s), bold) <= boxSize.x;
    if (fits) return s;
  }
  return lo;
}

std::vector<std::string> Text::Lines(Vec2 boxSize) const { return LinesAt(float(FittedFontSize(boxSize)), boxSize); }

Vec2 Text::PreferredSize() const {
  const float size = float(fontSize);
  float width = 0;
  for (const std::string& line : TextMetrics::Wrap(text, size, bold, 0))
    width = std::max(width, TextMetrics::Width(line, size, bold));
  RectTransform* rt = rectTransform();
  // Without a RectTransform the unwrapped width serves as the box, so only explicit line breaks
  // count towards the height.
  Vec2 box = rt ? rt->size() : Vec2{width, 0};
  size_t lines = text.empty() ? 1 : LinesAt(size, box).size();
  return {width, float(lines) * TextMetrics::LineHeight(size)};
}

void Text::AppendDrawing(const UIDrawContext& ctx, DrawList& out) const {
  Color c = DrawColor(ctx);
  if (text.empty() || c.a <= 0 || ctx.screenRect.empty()) return;
  // Layout happens in interface units and only the result is scaled, so line breaks match Lines():
  // a box 300 pixels wide at scale 2 wraps at 150 units, and size 20 is drawn at 40 pixels. The
  // fallback to 1 avoids dividing by zero.
  const float scale = ctx.pixelScale.y > 0 ? ctx.pixelScale.y : 1.0f;
  const float scaleX = ctx.pixelScale.x > 0 ? ctx.pixelScale.x : 1.0f;
  Vec2 box{ctx.screenRect.width / scaleX, ctx.screenRect.height / scale};
  const int size = FittedFontSize(box);
  std::vector<std::string> lines = LinesAt(float(size), box);

  DrawText cmd;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) cmd.text += '\n';
    cmd.text += lines[i];
  }
  Rect d = ctx.ToDrawList(ctx.screenRect);
  cmd.x = d.x;
  cmd.y = d.y;
  cmd.w = d.width;
  cmd.h = d.height;
  cmd.sizePx = float(size) * scale;
  cmd.bold = bold;
  cmd.align = alignment;
  cmd.color = c;
  if (ctx.outline) {
    cmd.outline = true;
    cmd.outlineColor = ctx.outline->effectColor;
  }
  if (ctx.shadow) {
    cmd.shadow = true;
    cmd.shadowColor = ctx.shadow->effectColor;
    cmd.shadowDx = ctx.shadow->effectDistance.x * scaleX;
    // Effect distances point up for positive y while the DrawList runs downwards, hence the sign
    // change: -2 at scale 1.5 becomes 3 pixels down.
    cmd.shadowDy = -ctx.shadow->effectDistance.y * scale;
  }
  if (ctx.ApplyClip(cmd, ctx.screenRect)) out.commands.emplace_back(std::move(cmd));
}

}  // namespace gg
