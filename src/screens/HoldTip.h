// A tooltip on hold for a button that shows only an icon: while the pointer has been held on
// the button for kDelay seconds its tip (a short label above it) shows, and it goes once the
// pointer lets go or leaves. A click on release still does what the button does. Each showing
// is traced as {"ev":"tip","name":button,"text":tip}.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class Button;
class RefRemapper;

class HoldTip : public ComponentT<HoldTip> {
 public:
  static constexpr float kDelay = 0.5f;

  ObjRef tip;  // the label object, a child of the button, inactive while hidden

  void Update() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  float held_ = 0;
};

// Gives `button` a tip reading `text`, just above it (or below, where above is another button).
HoldTip* AddHoldTip(Button* button, const std::string& text, bool above = true);

}  // namespace gg
