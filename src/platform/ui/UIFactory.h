// Short builders for interface trees made in code. Each makes one object (with its children
// where the element needs them) under `parent`, places it, and returns its main component;
// the object is that component's gameObject().
//
//   GameObject* canvas = MakeCanvas(engine, "MenuCanvas");
//   Image* panel = MakePanel(canvas, "Panel", UISprite(engine, "panel"), UIPlace::Center({900, 1200}));
//   Button* play = MakeButton(panel->gameObject(), "btnPlay", UISprite(engine, "button_green"),
//                             "Play", 60, UIPlace::At({0.5f, 0}, {400, 150}, {0, 80}));
//   play->onClick.AddListener([] { ... });
#pragma once
#include <string>

#include "platform/DrawList.h"
#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/ui/Rect.h"

namespace gg {

class Button;
class Engine;
class GameObject;
class Image;
class InputField;
class Outline;
class RawImage;
class RectTransform;
class ScrollRect;
class Text;

// Where a box sits in its parent (the RectTransform fields, reference units).
struct UIPlace {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  Vec2 size{100, 100};

  // A box of that size at an anchor point of the parent ({0,0} bottom-left .. {1,1}
  // top-right), its pivot at the same point of itself, moved by `offset`.
  static UIPlace At(Vec2 anchor, Vec2 size, Vec2 offset = {}) { return {anchor, anchor, anchor, offset, size}; }
  static UIPlace Center(Vec2 size, Vec2 offset = {}) { return At({0.5f, 0.5f}, size, offset); }
  // Stretched over the whole parent, inset on each side.
  static UIPlace Fill(RectOffset insets = {});
  // A band along the parent's top or bottom edge, stretched across it.
  static UIPlace TopBand(float height, float offset = 0);
  static UIPlace BottomBand(float height, float offset = 0);
  // The box (x0, y0)..(x1, y1) of a picture `picture` pixels large (origin top-left, as art
  // tools give it), anchored so it stretches with the picture the parent shows.
  static UIPlace InPicture(Vec2 picture, float x0, float y0, float x1, float y1);
  UIPlace WithPivot(Vec2 p) const {
    UIPlace copy = *this;
    copy.pivot = p;
    return copy;
  }

  void ApplyTo(RectTransform& rt) const;
};

// A sprite measured through the engine's picture index (no file scan per call).
Sprite UISprite(Engine& engine, const std::string& name);
RectTransform* RectOf(GameObject* object);

// A root canvas covering the screen, on layer 5 (UI).
GameObject* MakeCanvas(Engine& engine, const std::string& name, int sortingOrder = 0);
// A plain box (a container for layouts).
RectTransform* MakeRect(GameObject* parent, const std::string& name, const UIPlace& place = UIPlace::Fill());
Image* MakeImage(GameObject* parent, const std::string& name, const Sprite& sprite, const UIPlace& place,
                 Color color = Color::White());
// An image that fills the parent unless placed otherwise.
Image* MakePanel(GameObject* parent, const std::string& name, const Sprite& sprite,
                 const UIPlace& place = UIPlace::Fill(), Color color = Color::White());
RawImage* MakeRawImage(GameObject* parent, const std::string& name, const std::string& texture, const UIPlace& place);
// A label; not a raycast target (the pointer passes through to what is behind).
Text* MakeText(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
               const UIPlace& place = UIPlace::Fill(), TextAlign align = TextAlign::Center,
               Color color = Color::White());
// Makes `label` bold and rings its letters with an outline `width` interface units wide in
// `color` (the look of a label over a picture); returns the outline.
Outline* OutlineLabel(Text* label, Color color, float width);
// An image with a Button and, unless `label` is empty, a centred bold child Text "Text".
Button* MakeButton(GameObject* parent, const std::string& name, const Sprite& sprite, const std::string& label,
                   int fontSize, const UIPlace& place);
// A scroll view: the object (transparent raycast target, ScrollRect), a clipping child
// "Viewport" filling it and its child "Content", anchored at the top-left (stretched across
// for a vertical-only view, down for a horizontal-only one) and as large as the view.
ScrollRect* MakeScrollView(GameObject* parent, const std::string& name, const UIPlace& place, bool horizontal,
                           bool vertical);
// An image with an InputField, children "Placeholder" and "Text" (left aligned, inset).
InputField* MakeInputField(GameObject* parent, const std::string& name, const Sprite& sprite,
                           const std::string& placeholder, int fontSize, const UIPlace& place);

}  // namespace gg
