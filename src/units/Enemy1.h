// An enemy kind with its own (empty) first-activation and per-frame steps.
#pragma once
#include "units/BaseEnemy.h"

namespace gg {

class Enemy1 : public ComponentT<Enemy1, BaseEnemy> {
 public:
  void Start() override {}
  void Update() override {}
};

}  // namespace gg
