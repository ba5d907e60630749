// Open/close animation timeline.
#include "platform/ui/UIOpenClose.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/MotionSetting.h"
#include "platform/ui/CanvasGroup.h"

namespace gg {

void UIOpenClose::Apply() const {
  const float p = std::clamp(progress_, 0.0f, 1.0f);
  const float eased = 1 - (1 - p) * (1 - p);
  // With reduced motion the panel only fades, over the same time, at its opened size.
  if (animateScale)
    transform()->SetLocalScale(MotionSetting::Of(*engine()).reduced() ? openedScale
                                                                      : Lerp(closedScale, openedScale, eased));
  if (animateAlpha) {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    group->alpha = Lerp(closedAlpha, openedAlpha, p);
  }
}

void UIOpenClose::Toggle(bool open) {
  if (open) {
    opened_ = true;
    if (progress_ >= 1 && gameObject()->activeInHierarchy()) {
      animating_ = false;
      return;
    }
    if (!gameObject()->activeSelf()) {
      // A hidden object opens from fully closed.
      progress_ = 0;
      gameObject()->SetActive(true);
    }
    animating_ = true;
    Apply();
    return;
  }
  // An object already closed and at rest returns below, so its close listeners are not called a
  // second time.
  const bool wasOpen = opened_ || animating_;
  opened_ = false;
  if (!wasOpen && progress_ <= 0) return;
  animating_ = true;
  if (!gameObject()->activeInHierarchy()) FinishClose();
}

void UIOpenClose::MarkOpened() {
  opened_ = true;
  animating_ = false;
  progress_ = 1;
}

void UIOpenClose::MarkClosed() {
  opened_ = false;
  animating_ = false;
  progress_ = 0;
}

void UIOpenClose::Update() {
  if (!animating_) return;
  // A duration of zero or less finishes in a single update.
  const float step = duration > 0 ? engine()->time().deltaTime / duration : 1.0f;
  // Frame steps that add up to the duration land on the end despite rounding.
  constexpr float kEnd = 1e-4f;
  if (opened_) {
    progress_ = progress_ + step >= 1 - kEnd ? 1.0f : progress_ + step;
    Apply();
    if (progress_ >= 1) animating_ = false;
  } else {
    progress_ = progress_ - step <= kEnd ? 0.0f : progress_ - step;
    Apply();
    if (progress_ <= 0) FinishClose();
  }
}

void UIOpenClose::FinishClose() {
  progress_ = 0;
  // Cleared before SetActive(false), because OnDisable would otherwise see a running close and
  // enter FinishClose again.
  animating_ = false;
  Apply();
  if (deactivateWhenClosed && gameObject()->activeSelf()) gameObject()->SetActive(false);
  onCloseFinished.Invoke();
}

void UIOpenClose::OnDisable() {
  if (!animating_) return;
  if (!opened_) {
    FinishClose();
    return;
  }
  // An opening cut short ends opened, so the object shows whole when it comes back.
  progress_ = 1;
  animating_ = false;
  Apply();
}

}  // namespace gg
