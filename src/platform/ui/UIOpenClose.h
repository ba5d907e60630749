// The open/close animation of a panel or button: opening activates the object and animates
// its local scale from closedScale to openedScale and its CanvasGroup alpha from closedAlpha
// to openedAlpha over `duration` game seconds (eased out); closing plays it back and, at the
// end, deactivates the object (deactivateWhenClosed) and then calls the close-finished
// listeners. A CanvasGroup is added to the object when the alpha is animated and none is
// there. With reduced motion (MotionSetting) the scale stays at openedScale: a fade alone.
//
// The open state flips at the toggle: IsOpened() is true from Toggle(true) on, while the
// animation still runs. A toggle mid-way reverses from where the animation is. MarkOpened and
// MarkClosed only set the state, leaving scale and alpha as they are. Closing an object that
// is not live, or one deactivated from outside mid-close, finishes the close at once; one
// deactivated mid-open ends opened.
#pragma once
#include <functional>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ui/UIEvent.h"

namespace gg {

class UIOpenClose : public ComponentT<UIOpenClose> {
 public:
  float duration = 0.25f;
  Vec3 closedScale{0.8f, 0.8f, 1};
  Vec3 openedScale{1, 1, 1};
  bool animateScale = true;
  bool animateAlpha = true;
  float closedAlpha = 0;
  float openedAlpha = 1;
  bool deactivateWhenClosed = true;
  UIEvent<> onCloseFinished;

  void Toggle(bool open);
  // Opens when closed, closes when opened.
  void Toggle() { Toggle(!opened_); }
  void MarkOpened();
  void MarkClosed();
  bool IsOpened() const { return opened_; }
  bool isAnimating() const { return animating_; }
  // 0 closed .. 1 opened, before easing.
  float progress() const { return progress_; }
  void AddCloseListener(std::function<void()> fn) { onCloseFinished.AddListener(std::move(fn)); }

  void Update() override;
  void OnDisable() override;

 private:
  void Apply() const;
  void FinishClose();

  bool opened_ = false;
  bool animating_ = false;
  float progress_ = 0;
};

}  // namespace gg
