// Holds an element back until another has finished opening, then opens it (its own
// UIOpenClose): the end panel's native ad comes in under the result once the result's frame
// stands, instead of standing alone over the board while the frame is still growing.
// Each time the element is shown again it waits anew.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class UIOpenClose;

class OpensAfter : public ComponentT<OpensAfter> {
 public:
  Ref<UIOpenClose> after;

  void OnEnable() override;
  void LateUpdate() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  bool waiting_ = false;
};

}  // namespace gg
