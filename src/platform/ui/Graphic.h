// The base of interface elements that draw: a colour, whether the element catches the
// pointer (raycastTarget), and the drawing itself. A disabled graphic neither draws nor
// catches the pointer. Concrete graphics derive as `ComponentT<Image, Graphic>`.
//
// Selectables (a button's colour tint) multiply the colour by a tint of their own, kept
// apart from `color` so the game's colour is never overwritten.
#pragma once
#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/Math.h"
#include "platform/ui/UIDrawContext.h"

namespace gg {

class RectTransform;

class Graphic : public ComponentKind<Graphic> {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;

  Color tint() const { return tint_; }
  void SetTint(Color tint) { tint_ = tint; }
  // color × tint, with the inherited transparency.
  Color DrawColor(const UIDrawContext& ctx) const;

  // Appends this graphic's commands for its box in `ctx`.
  virtual void AppendDrawing(const UIDrawContext& ctx, DrawList& out) const = 0;
  // The size this graphic would like in layouts, in units; negative on an axis: no opinion.
  virtual Vec2 PreferredSize() const { return {-1, -1}; }

 private:
  Color tint_ = Color::White();
};

}  // namespace gg
