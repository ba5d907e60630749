// Playback of a self-switching-off effect.
#include "skills/TimedEffect.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace gg {

void TimedEffect::Awake() {
  // The authored look is taken once, before any playback has touched it, so reused
  // instances always start from the template's scale and colour.
  if (captured_) return;
  captured_ = true;
  baseScale_ = transform()->localScale();
  if (SpriteRenderer* s = sprite()) baseAlpha_ = s->color.a;
}

SpriteRenderer* TimedEffect::sprite() const { return gameObject()->GetComponentInChildren<SpriteRenderer>(true); }

void TimedEffect::OnEnable() {
  elapsed_ = 0;
  Apply(0);
}

void TimedEffect::Update() {
  elapsed_ += engine()->time().deltaTime;
  if (elapsed_ >= duration) {
    gameObject()->SetActive(false);
    return;
  }
  Apply(duration > 0 ? elapsed_ / duration : 1);
}

void TimedEffect::OnDisable() { Apply(0); }

void TimedEffect::Apply(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float grow = 1 + (growTo - 1) * t;
  transform()->SetLocalScale({baseScale_.x * grow, baseScale_.y * grow, baseScale_.z});
  if (SpriteRenderer* s = sprite()) {
    float fadeStart = 1 - std::clamp(fadeOut, 0.0f, 1.0f);
    float alpha = t <= fadeStart ? 1 : 1 - (t - fadeStart) / (1 - fadeStart);
    s->color.a = baseAlpha_ * std::clamp(alpha, 0.0f, 1.0f);
  }
}

}  // namespace gg
