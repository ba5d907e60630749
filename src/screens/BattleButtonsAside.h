// Puts Fight and Reset away while the end panel or the Why? view stands over the board: they
// do nothing there (the level is over) and, left in sight, they read as usable beside the
// panel's own buttons and reach under the native ad. They come back as soon as neither
// shows (a new try, the menu). Sits on the buttons' canvas, which stays live; `buttons` is
// the box holding them.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class EndPanel;
class WhyView;

class BattleButtonsAside : public ComponentT<BattleButtonsAside> {
 public:
  ObjRef buttons;
  Ref<EndPanel> endPanel;
  Ref<WhyView> whyView;

  void LateUpdate() override;
  void RemapRefs(RefRemapper& m) override;
};

}  // namespace gg
