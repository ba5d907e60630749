// The walk a hero's skill takes for a chosen direction.
#include "rules/UnitRules.h"

namespace gg::rules {

// Picks or joins a hero's direction lists into the cells its skill walks, and names a direction
// from the signs of its first cell.
std::vector<Offset> UnitRules::Walk(int d) const {
  if (directions.empty()) return {};
  // An index out of range, such as -1, falls back to direction 0.
  if (canChangeDirection) return directions[size_t(d >= 0 && size_t(d) < directions.size() ? d : 0)];
  std::vector<Offset> all;
  for (const auto& dir : directions) all.insert(all.end(), dir.begin(), dir.end());
  return all;
}

std::string UnitRules::DirectionName(int d) const {
  if (d < 0 || size_t(d) >= directions.size() || directions[size_t(d)].empty()) return "";
  const Offset o = directions[size_t(d)].front();
  const std::string v = o.y > 0 ? "up" : o.y < 0 ? "down" : "";
  const std::string h = o.x > 0 ? "right" : o.x < 0 ? "left" : "";
  // An offset of (2, 1) gives "up-right".
  return v.empty() ? h : h.empty() ? v : v + "-" + h;
}

}  // namespace gg::rules
