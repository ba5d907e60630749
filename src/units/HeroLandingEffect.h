// The landing effect where a hero is first placed, for the unit manager that keeps its
// template and every instance made so far (deployHeroFxPrefab, deployHeroFxList): the first
// instance that has switched itself off is reused, else a new one is made and kept; either
// way it is coloured for the selected hero (its colorFxDeploy). Instances are never destroyed.
#pragma once
#include "platform/Math.h"

namespace gg {

class UnitManager;

class HeroLandingEffect {
 public:
  explicit HeroLandingEffect(UnitManager& units) : units_(units) {}
  void ShowAt(Vec2 pos);

 private:
  UnitManager& units_;
};

}  // namespace gg
