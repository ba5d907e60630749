// Tooltips on hold (see HoldTip.h).
#include "screens/HoldTip.h"

#include "frame/ArtColors.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"

namespace gg {

void HoldTip::Update() {
  Engine& e = *engine();
  bool over = false;
  if (e.input().GetButton()) {
    // What this frame's pointer pass found under the held pointer (the interface is hit-tested
    // every frame a press is held), rather than a walk of the whole interface for each tip.
    UISystem* ui = UISystem::Find(e);
    for (GameObject* o = ui ? ui->pointerTarget() : nullptr; o && !over; o = o->parent())
      over = o == gameObject();
  }
  const bool wasShown = held_ >= kDelay;
  held_ = over ? held_ + e.time().unscaledDeltaTime : 0;
  const bool shown = held_ >= kDelay;
  GameObject* label = tip.get();
  if (!label || shown == wasShown) return;
  label->SetActive(shown);
  if (shown) {
    auto* text = label->GetComponent<Text>();
    e.trace().Emit("tip", {{"name", gameObject()->name()}, {"text", text ? text->text : std::string()}});
  }
}

void HoldTip::RemapRefs(RefRemapper& m) { m(tip); }

HoldTip* AddHoldTip(Button* button, const std::string& text, bool above) {
  if (!button) return nullptr;
  GameObject* b = button->gameObject();
  const UIPlace place = above ? UIPlace::At({0.5f, 1}, {240, 60}, {0, 10}).WithPivot({0.5f, 0})
                              : UIPlace::At({0.5f, 0}, {240, 60}, {0, -10}).WithPivot({0.5f, 1});
  Text* label = MakeText(b, "Tip", text, 40, place, TextAlign::Center, Color::White());
  label->raycastTarget = false;
  OutlineLabel(label, kInk, 3);
  label->gameObject()->SetActive(false);
  auto* holdTip = b->AddComponent<HoldTip>();
  holdTip->tip = label->gameObject();
  return holdTip;
}

}  // namespace gg
