// The skill pattern text: a JSON array with one element per direction, in direction order
// (an element's index is the direction id); each direction an array of cells in visiting
// order; each cell an array of two numbers, x then y, in whole board cells (+x right, +y up).
// Example, right two cells then up two cells: [[[1,0],[2,0]],[[0,1],[0,2]]].
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "units/SkillGrid.h"

namespace gg {

struct SkillPatternReading {
  // The directions read completely, in order. Reading stops at the first fault; the
  // direction being read then is dropped and those before it stay.
  std::vector<std::vector<Vec2>> directions;
  // Empty when the whole text was read; else what was wrong and where
  // ("direction 1, cell 0: expected [x, y], found number").
  std::string error;
  // The text is an array with at least one element (a direction was begun, even a faulty one).
  bool begun = false;
  bool ok() const { return error.empty(); }
};

// An empty text has no directions and no fault. With `wholeCells` a cell whose numbers are
// not integers is a fault too (authored data always names whole cells).
SkillPatternReading ReadSkillPattern(std::string_view text, bool wholeCells = false);

// One SkillGrid per direction read, each with the skill's obstacle flag.
std::vector<SkillGrid> MakeSkillGrids(const SkillPatternReading& reading, bool isObstacle);

}  // namespace gg
