// Self-starting open animations of panels.
#include "screens/EasyTweenAutoStart.h"

#include "platform/ui/UIOpenClose.h"

namespace gg {

void EasyTweenAutoStart::OnEnable() {
  if (startOnEnanble) Play();
}

// Tests the flag the opposite way to OnEnable, so the first enabling plays the opening once rather
// than twice.
void EasyTweenAutoStart::Start() {
  if (!startOnEnanble) Play();
}

void EasyTweenAutoStart::Play() {
  UIOpenClose* anim = GetComponent<UIOpenClose>();
  if (!anim) return;
  anim->MarkClosed();
  anim->Toggle(true);
}

}  // namespace gg
