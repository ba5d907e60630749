// The walk a hero's skill takes for a chosen direction.
#include "rules/UnitRules.h"

namespace gg::rules {

std::vector<Offset> UnitRules::Walk(int d) const {
  if (directions.empty()) return {};
  if (canChangeDirection) return directions[size_t(d >= 0 && size_t(d) < directions.size() ? d : 0)];
  std::vector<Offset> all;
  for (const auto& dir : directions) all.insert(all.end(), dir.begin(), dir.end());
  return all;
}

}  // namespace gg::rules
