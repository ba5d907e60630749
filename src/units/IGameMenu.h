// What the unit manager asks of the in-game menu: the hero bar (built for a level, a button
// given back or lent as a see-through ghost) and the end-of-level panel. The menu component
// implements it; the unit manager finds it among the loaded scenes, so the units build and
// test without the menu.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "units/IHeroButton.h"
#include "units/IOnGetInfo.h"

namespace gg {

class IGameMenu {
 public:
  virtual ~IGameMenu() = default;
  // Builds the bar for a new level: one entry per hero spawn cell, ordered by ID.
  virtual void CreateHeroesButton(const std::vector<UnitInfoPtr>& unitInfos) = 0;
  // Adds one hero to the bar; answers the button (a component implementing IHeroButton)
  // that now stands for it. `isCollab` false asks for a ghost button.
  virtual Component* CreateSingleHeroButton(const UnitInfoPtr& u, bool isCollab) = 0;
  // Called once the last hero has acted.
  virtual void ShowEndGamePanel() = 0;
};

}  // namespace gg
