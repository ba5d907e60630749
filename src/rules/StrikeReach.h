// The cells a hero's skill strikes from where it stands, as the battle walks them: holes are
// passed, a tile nothing can stand on ends a line that stops at obstacles. Shared by the
// solver's tables and the board's marks.
#pragma once
#include <vector>

#include "rules/RulesBoard.h"

namespace gg::rules {

// Board cell indices (RulesBoard::Index), in strike order, of the walkable cells the hero
// `r` standing at `at` and facing `direction` strikes if a unit stands there.
std::vector<int> StrikeCells(const RulesBoard& b, const UnitRules& r, Cell at, int direction);

}  // namespace gg::rules
