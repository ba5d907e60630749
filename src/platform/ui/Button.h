// A clickable element. A click is a press and a release over the same button (a drag that
// takes the press over, such as a scroll view's, cancels it). onClick runs only while the
// button is interactable — its own flag and every CanvasGroup above — but a button's graphic
// catches the pointer either way, so a disabled button still shields what lies beneath.
//
// The target graphic (the Graphic on the same object when unset) is tinted by state:
// normalColor, pressedColor while held with the pointer over it, disabledColor when not
// interactable.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIEventHandler.h"

namespace gg {

class Button : public ComponentT<Button>, public UIEventHandler {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor{0.784f, 0.784f, 0.784f, 1};
  Color disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
  UIEvent<> onClick;

  bool IsInteractable() const;
  bool isPressed() const { return down_ && inside_; }
  Graphic* graphic() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void RemapRefs(RefRemapper& map) override;

  bool HandlesUIEvent(UIEventType type) const override;
  void OnUIEvent(UIEventType type, const PointerEventData& data) override;

 private:
  void ApplyTint();
  bool down_ = false;
  bool inside_ = false;
};

}  // namespace gg
