// The one answer the unit manager needs from the hero bar: while a dragged hero is over the
// bar, a see-through button shows where it would go back. Everything else the bar learns
// from the play events (a level loaded, a hero pulled or sent back). The hero bar implements
// it; the play context hands it to the unit manager (UnitManager::barGhost).
#pragma once
#include "platform/Component.h"
#include "units/IOnGetInfo.h"

namespace gg {

class HeroBarGhost : public Component {
 public:
  // The dragged hero is over the bar this frame: its see-through button is shown (made on
  // the first such frame, see-through from the next one).
  virtual void ShowGhost(const UnitInfoPtr& hero) = 0;
  // The dragged hero left the bar or was let go: the see-through button goes.
  virtual void HideGhost() = 0;
};

}  // namespace gg
