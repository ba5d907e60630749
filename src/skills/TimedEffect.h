// A pooled visual effect that plays for a fixed time and then switches its own object off,
// which is how it returns to the effect pool. While it plays it grows from its authored scale
// towards `growTo` times that scale and fades out over the last `fadeOut` part of its time
// (the first sprite on its object or below it). Every activation plays it afresh from its
// authored look.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

namespace gg {

class SpriteRenderer;

class TimedEffect : public ComponentT<TimedEffect> {
 public:
  float duration = 0.5f;  // game seconds from activation to switching off
  float fadeOut = 0.4f;   // fraction of `duration`, at the end, over which it fades
  float growTo = 1.15f;   // scale factor reached at the end

  float elapsed() const { return elapsed_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Apply(float t);

  SpriteRenderer* sprite() const;

  float elapsed_ = 0;
  bool captured_ = false;
  Vec3 baseScale_{1, 1, 1};
  float baseAlpha_ = 1;
};

}  // namespace gg
