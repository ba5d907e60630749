// Builders for interface trees.
#include "platform/ui/UIFactory.h"

#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace gg {

UIPlace UIPlace::Fill(RectOffset insets) {
  // The anchors sit on the parent's corners, so size is a difference from the parent's size and
  // position moves the centre. Insets of 30 left and 10 right give a width difference of -40 and a
  // shift of 10: in a parent 200 wide the box runs from 30 to 190.
  UIPlace p{{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}};
  p.size = {-insets.horizontal(), -insets.vertical()};
  p.position = {(insets.left - insets.right) * 0.5f, (insets.bottom - insets.top) * 0.5f};
  return p;
}

// The pivot lies on the top edge, so the band hangs down from the parent's top whatever its
// height, and a positive offset moves it further down. The zero width is a difference from the
// parent's width, which makes it span the parent.
UIPlace UIPlace::TopBand(float height, float offset) { return {{0, 1}, {1, 1}, {0.5f, 1}, {0, -offset}, {0, height}}; }

// Mirrors TopBand: the pivot is on the bottom edge, and a positive offset lifts the band.
UIPlace UIPlace::BottomBand(float height, float offset) { return {{0, 0}, {1, 0}, {0.5f, 0}, {0, offset}, {0, height}}; }

UIPlace UIPlace::InPicture(Vec2 picture, float x0, float y0, float x1, float y1) {
  UIPlace p;
  // Picture y runs down but anchors run up, so the lower edge y1 gives the minimum anchor. In a
  // picture 800 high, y from 200 to 600 becomes anchors 0.25 to 0.75. Both picture dimensions must
  // be nonzero, as they are divisors.
  p.anchorMin = {x0 / picture.x, 1 - y1 / picture.y};
  p.anchorMax = {x1 / picture.x, 1 - y0 / picture.y};
  // UIPlace starts with a size of 100 by 100, which would be added on top of the anchored box if
  // left in place.
  p.size = {0, 0};
  return p;
}

void UIPlace::ApplyTo(RectTransform& rt) const {
  // Anchors and pivot are set first because position and size are expressed relative to them.
  rt.SetAnchorMin(anchorMin);
  rt.SetAnchorMax(anchorMax);
  rt.SetPivot(pivot);
  rt.SetAnchoredPosition(position);
  rt.SetSizeDelta(size);
}

Sprite UISprite(Engine& engine, const std::string& name) { return DrawSystem::Install(engine).LoadSprite(name); }

RectTransform* RectOf(GameObject* object) { return object ? object->GetComponent<RectTransform>() : nullptr; }

GameObject* MakeCanvas(Engine& engine, const std::string& name, int sortingOrder) {
  GameObject* o = engine.CreateObject(name);
  // MakeRect copies its parent's layer, so a tree built under this canvas ends up on layer 5 too.
  o->SetLayer(5);
  o->AddComponent<RectTransform>();
  auto* canvas = o->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
  return o;
}

// The other builders below the canvas create their objects through here. The parent must not be
// null, since its engine and layer are read. The layer is copied once, at creation.
RectTransform* MakeRect(GameObject* parent, const std::string& name, const UIPlace& place) {
  GameObject* o = parent->engine()->CreateObject(name, parent);
  o->SetLayer(parent->layer());
  auto* rt = o->AddComponent<RectTransform>();
  place.ApplyTo(*rt);
  // Runs after placement and before the box is handed out, because callers may read its size at
  // once, as MakeScrollView does with the viewport.
  rt->Sync();
  return rt;
}

Image* MakeImage(GameObject* parent, const std::string& name, const Sprite& sprite, const UIPlace& place, Color color) {
  GameObject* o = MakeRect(parent, name, place)->gameObject();
  auto* image = o->AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  return image;
}

Image* MakePanel(GameObject* parent, const std::string& name, const Sprite& sprite, const UIPlace& place, Color color) {
  return MakeImage(parent, name, sprite, place, color);
}

RawImage* MakeRawImage(GameObject* parent, const std::string& name, const std::string& texture, const UIPlace& place) {
  auto* raw = MakeRect(parent, name, place)->gameObject()->AddComponent<RawImage>();
  raw->texture = texture;
  return raw;
}

Text* MakeText(GameObject* parent, const std::string& name, const std::string& text, int fontSize, const UIPlace& place,
               TextAlign align, Color color) {
  auto* t = MakeRect(parent, name, place)->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = align;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

Outline* OutlineLabel(Text* label, Color color, float width) {
  // Changes the label itself as well as adding the effect, so removing the outline later leaves
  // the text bold.
  label->bold = true;
  auto* outline = label->gameObject()->AddComponent<Outline>();
  outline->effectColor = color;
  outline->effectDistance = {width, -width};
  return outline;
}

Button* MakeButton(GameObject* parent, const std::string& name, const Sprite& sprite, const std::string& label,
                   int fontSize, const UIPlace& place) {
  Image* image = MakeImage(parent, name, sprite, place);
  GameObject* o = image->gameObject();
  auto* button = o->AddComponent<Button>();
  // Image and Button share one object, with the image as the button's target graphic; the label is
  // a child filling that object, so it follows the button's size.
  button->targetGraphic = image;
  if (!label.empty()) MakeText(o, "Text", label, fontSize)->bold = true;
  return button;
}

ScrollRect* MakeScrollView(GameObject* parent, const std::string& name, const UIPlace& place, bool horizontal,
                           bool vertical) {
  // Zero alpha keeps the background invisible while still giving the pointer something to hit
  // where the content leaves gaps.
  Image* back = MakeImage(parent, name, Sprite{}, place, Color{1, 1, 1, 0});
  GameObject* o = back->gameObject();
  auto* scroll = o->AddComponent<ScrollRect>();
  scroll->horizontal = horizontal;
  scroll->vertical = vertical;
  RectTransform* view = MakeRect(o, "Viewport");
  view->gameObject()->AddComponent<Mask>()->showMaskGraphic = false;
  // The pivot is the top-left corner in all three cases, so content that is resized grows right
  // and down from there. With both directions or neither enabled, the anchors coincide at that
  // corner.
  UIPlace c{{0, 1}, {0, 1}, {0, 1}, {}, {0, 0}};
  if (vertical && !horizontal) c = {{0, 1}, {1, 1}, {0, 1}, {}, {0, 0}};
  if (horizontal && !vertical) c = {{0, 0}, {0, 1}, {0, 1}, {}, {0, 0}};
  RectTransform* content = MakeRect(view->gameObject(), "Content", c);
  Vec2 viewSize = view->size();
  // An axis whose anchors coincide would have size 0, so it starts at the viewport's size. A
  // stretched axis already follows the viewport and is left alone: a vertical-only view sets just
  // the height.
  if (c.anchorMin.x == c.anchorMax.x) content->SetSizeWithCurrentAnchors(RectAxis::Horizontal, viewSize.x);
  if (c.anchorMin.y == c.anchorMax.y) content->SetSizeWithCurrentAnchors(RectAxis::Vertical, viewSize.y);
  scroll->viewport = view;
  scroll->content = content;
  return scroll;
}

InputField* MakeInputField(GameObject* parent, const std::string& name, const Sprite& sprite,
                           const std::string& placeholder, int fontSize, const UIPlace& place) {
  Image* back = MakeImage(parent, name, sprite, place);
  GameObject* o = back->gameObject();
  auto* field = o->AddComponent<InputField>();
  // Shared by both texts, so the hint and the typed text start at the same place.
  const RectOffset inset{10, 10, 6, 6};
  Text* hint = MakeText(o, "Placeholder", placeholder, fontSize, UIPlace::Fill(inset), TextAlign::Left,
                        Color{0.196f, 0.196f, 0.196f, 0.5f});
  Text* shown = MakeText(o, "Text", "", fontSize, UIPlace::Fill(inset), TextAlign::Left, Color{0.196f, 0.196f, 0.196f, 1});
  // Typed text stays on one line, however long, unless it contains a line break itself.
  shown->horizontalWrap = false;
  field->textComponent = shown;
  field->placeholder = hint;
  return field;
}

}  // namespace gg
