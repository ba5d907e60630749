// A deployment: the heroes taken from the bar, in the order they were pulled out (which is
// the order they act in), each with the cell it stands on and its skill direction.
#pragma once
#include <vector>

#include "rules/RulesBoard.h"

namespace gg::rules {

struct HeroPlacement {
  int bar = 0;        // index into RulesBoard::bar()
  Cell cell;
  int direction = 0;  // 0 for a hero that cannot turn; else the number of taps after the drop
  bool operator==(const HeroPlacement&) const = default;
};

using Deployment = std::vector<HeroPlacement>;  // in pull order

}  // namespace gg::rules
