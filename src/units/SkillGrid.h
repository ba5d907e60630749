// One direction of a skill: the cells it visits, as whole-cell offsets from the unit's cell
// (+x right, +y up), in the order the skill visits them. Built from the skill pattern text.
#pragma once
#include <vector>

#include "platform/Math.h"

namespace gg {

struct SkillGrid {
  bool isObstacle = true;      // an obstacle cell ends the pattern
  bool isExistTileFX = false;  // carried; nothing reads it
  std::vector<Vec2> _skillGrid;

  bool operator==(const SkillGrid&) const = default;
};

}  // namespace gg
