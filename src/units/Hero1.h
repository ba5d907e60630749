// A hero kind without the turn-icon and arrow upkeep of BaseHero.
#pragma once
#include "units/BaseHero.h"

namespace gg {

class Hero1 : public ComponentT<Hero1, BaseHero> {
 public:
  void Start() override {}
  void Update() override {}
};

}  // namespace gg
