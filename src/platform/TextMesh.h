// A text label standing in the world: `text` (lines split on '\n') drawn at its object's
// position, `characterSize` world units per line (times the transform's y scale), placed by
// `anchor` (which point of the text block sits on the object). Text is not rotated.
#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/TextAnchor.h"
#include "platform/WorldRenderer.h"

namespace gg {

class TextMesh : public ComponentT<TextMesh, WorldRenderer> {
 public:
  std::string text;
  float characterSize = 0.5f;
  Color color;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool bold = false;
  bool outline = false;
  Color outlineColor = Color::Black();

  void AppendDrawing(const ScreenMapping& world, DrawList& out) const override;
};

}  // namespace gg
