// Shared parts of interface graphics.
#include "platform/ui/Graphic.h"

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace gg {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::DrawColor(const UIDrawContext& ctx) const {
  // Alpha takes three factors: an opaque colour under a 0.5 tint in a half-transparent group draws
  // at 0.25.
  return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * ctx.alpha};
}

}  // namespace gg
