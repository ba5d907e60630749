// Fight and Reset out of sight under the end of a level.
#include "screens/BattleButtonsAside.h"

#include "platform/RefRemapper.h"
#include "screens/EndPanel.h"
#include "screens/WhyView.h"

namespace gg {

void BattleButtonsAside::RemapRefs(RefRemapper& m) {
  m(buttons);
  m(endPanel);
  m(whyView);
}

void BattleButtonsAside::LateUpdate() {
  GameObject* box = buttons.get();
  if (!box) return;
  const EndPanel* end = endPanel.get();
  const WhyView* why = whyView.get();
  const bool over = (end && end->isShown()) || (why && why->open());
  if (box->activeSelf() == over) box->SetActive(!over);
}

}  // namespace gg
