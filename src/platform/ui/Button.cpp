// Button state, tint and click.
#include "platform/ui/Button.h"

#include "platform/GameObject.h"
#include "platform/RefRemapper.h"
#include "platform/ui/CanvasGroup.h"

namespace gg {

bool Button::IsInteractable() const { return interactable && CanvasGroup::GroupsAllowInteraction(gameObject()); }

Graphic* Button::graphic() const {
  // The assigned target wins; otherwise the object's own Graphic is used. Null when there is
  // neither, so callers check.
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Button::ApplyTint() {
  Graphic* g = graphic();
  if (!g) return;
  if (!IsInteractable()) g->SetTint(disabledColor);
  else g->SetTint(isPressed() ? pressedColor : normalColor);
}

void Button::OnEnable() {
  // Pointer state starts afresh, so a press cut short by disabling does not show as held on
  // return.
  down_ = inside_ = false;
  ApplyTint();
}

void Button::OnDisable() {
  down_ = inside_ = false;
  if (Graphic* g = graphic()) g->SetTint(Color::White());
}

// Repeated each frame because `interactable` or a group above can change without a pointer event.
void Button::LateUpdate() { ApplyTint(); }

void Button::RemapRefs(RefRemapper& map) { map(targetGraphic); }

bool Button::HandlesUIEvent(UIEventType type) const {
  switch (type) {
    case UIEventType::PointerEnter:
    case UIEventType::PointerExit:
    case UIEventType::PointerDown:
    case UIEventType::PointerUp:
    case UIEventType::PointerClick:
      return true;
    default:
      return false;
  }
}

void Button::OnUIEvent(UIEventType type, const PointerEventData&) {
  switch (type) {
    case UIEventType::PointerEnter: inside_ = true; break;
    case UIEventType::PointerExit: inside_ = false; break;
    // A press begun while not interactable never counts as held, even if the button becomes
    // interactable before the release.
    case UIEventType::PointerDown: down_ = IsInteractable(); inside_ = true; break;
    case UIEventType::PointerUp: down_ = false; break;
    case UIEventType::PointerClick:
      // Asked again here, since the button may have been disabled after the press.
      if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
      break;
    default: break;
  }
  ApplyTint();
}

}  // namespace gg
