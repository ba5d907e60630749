// Root canvas scaling and its registration with the interface system.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace gg {

float Canvas::scaleFactor() const {
  const Engine* e = engine();
  // Falling back to 1 keeps the factor usable as a divisor in DriveRect.
  if (!e || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float w = float(e->screenWidth()), h = float(e->screenHeight());
  if (w <= 0 || h <= 0) return 1;
  if (screenMatchMode == ScreenMatchMode::Expand) return std::min(w / referenceResolution.x, h / referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
  // With ratios 1 and 2 the logs are 0 and 1; at m = 0.5 the factor is 2^0.5, about 1.41, where a
  // plain average would give 1.5.
  return std::exp2(logW + (logH - logW) * m);
}

bool Canvas::isRootCanvas() const {
  GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
  // Only the direct parent is looked at: under an object without a RectTransform the canvas is
  // still a root.
  return !p || !p->GetComponent<RectTransform>();
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::Awake() {
  RectTransform* rt = rectTransform();
  if (!rt) rt = gameObject()->AddComponent<RectTransform>();
  rt->drivenByCanvas_ = true;
}

void Canvas::OnEnable() { UISystem::Install(*engine()).Register(this); }

void Canvas::OnDisable() {
  // Looked up rather than installed, so disabling a canvas never creates the interface system.
  if (UISystem* ui = UISystem::Find(*engine())) ui->Unregister(this);
}

void Canvas::DriveRect(RectTransform& rt) const {
  const Engine* e = engine();
  const float s = scaleFactor();
  const float w = float(e->screenWidth()), h = float(e->screenHeight());
  // Written in place: the screen's size, not a setting, drives these (the interface system
  // lays the canvas out again when the screen's size changes).
  rt.anchorMin_ = rt.anchorMax_ = rt.pivot_ = {0.5f, 0.5f};
  // A 2160x3840 screen at factor 2 gives a box of 1080x1920 units, which the scale below brings
  // back to full screen.
  rt.sizeDelta_ = {w / s, h / s};
  Transform* t = rt.transform();
  GameObject* parent = gameObject()->parent();
  Vec3 parentScale = parent ? parent->transform()->lossyScale() : Vec3{1, 1, 1};
  // Dividing out the parent's scale leaves s as the overall scale; a zero parent scale is skipped
  // to avoid dividing by it.
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  t->SetLocalScale({div(s, parentScale.x), div(s, parentScale.y), 1});
  t->SetPosition({w * 0.5f, h * 0.5f, t->position().z});
  // Read back after SetPosition, because under a parent the local position can differ from the
  // screen centre.
  rt.anchoredPosition_ = t->localPosition().xy();
  rt.writtenAnchored_ = rt.anchoredPosition_;
  rt.writtenLocal_ = t->localPosition();
}

}  // namespace gg
