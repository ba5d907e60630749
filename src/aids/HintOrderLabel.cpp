// The order and direction label of a completed hint.
#include "aids/HintOrderLabel.h"

#include <algorithm>

#include "frame/ArtColors.h"
#include "platform/Engine.h"
#include "platform/TextMesh.h"
#include "platform/ui/TextMetrics.h"

namespace gg {

namespace {

// Board units (one a cell); the hint picture is drawn at half scale, so its children's
// positions and sizes are twice these.
constexpr float kHintScale = 0.5f;
constexpr float kNumberSize = 0.34f;
constexpr float kDirectionSize = 0.21f;
constexpr float kLineWidth = 0.9f;

TextMesh* AddLabelText(GameObject* o, const std::string& text, float worldSize, TextAnchor anchor) {
  auto* t = o->AddComponent<TextMesh>();
  t->text = text;
  t->characterSize = worldSize / kHintScale;
  t->anchor = anchor;
  t->bold = true;
  t->outline = true;
  t->outlineColor = kInk;
  t->sortingLayerName = "Ground";
  t->sortingOrder = 6;
  return t;
}

}  // namespace

GameObject* MakeHintOrderLabel(Engine& engine, GameObject* hint, const char* name, int order,
                               const std::string& direction) {
  GameObject* label = engine.CreateObject(name, hint);
  // Board units from the cell's middle: the number's corner at the cell's top-left.
  const Vec2 corner{-0.46f, 0.47f};
  label->transform()->SetLocalPosition({corner.x / kHintScale, corner.y / kHintScale, 0});
  AddLabelText(label, std::to_string(order), kNumberSize, TextAnchor::UpperLeft);
  if (direction.empty()) return label;

  std::string text = direction;
  float widest = TextMetrics::Width(text, 1, true);
  const size_t hyphen = direction.find('-');
  if (widest * kDirectionSize > kLineWidth && hyphen != std::string::npos) {
    text = direction.substr(0, hyphen + 1) + "\n" + direction.substr(hyphen + 1);
    widest = std::max(TextMetrics::Width(direction.substr(0, hyphen + 1), 1, true),
                      TextMetrics::Width(direction.substr(hyphen + 1), 1, true));
  }
  const float size = std::min(kDirectionSize, kLineWidth / std::max(widest, 1e-3f));
  GameObject* line = engine.CreateObject("HintDirection", label);
  // The block's bottom on the cell's bottom edge, in the middle.
  const Vec2 bottom{0, -0.47f};
  line->transform()->SetLocalPosition({(bottom.x - corner.x) / kHintScale, (bottom.y - corner.y) / kHintScale, 0});
  AddLabelText(line, text, size, TextAnchor::LowerCenter);
  return label;
}

}  // namespace gg
