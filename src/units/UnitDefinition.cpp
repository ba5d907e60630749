// Component kinds of unit files, and what each asks of a unit's skeleton.
#include "units/UnitDefinition.h"

#include <algorithm>

namespace gg {

namespace {

// Turns component kinds into names and back, and works out what a unit's skeleton must provide.
// Parsing compares the text with the name the switch gives for each kind in this array, so a new
// kind needs an entry in both places to be readable. The two Required methods derive their lists
// afresh from the definition on each call.
constexpr UnitComponentKind kComponents[] = {UnitComponentKind::BaseHero, UnitComponentKind::Hero1,
                                             UnitComponentKind::BaseEnemy, UnitComponentKind::Enemy1,
                                             UnitComponentKind::BaseUnit};

}  // namespace

const char* UnitComponentKindName(UnitComponentKind kind) {
  switch (kind) {
    case UnitComponentKind::BaseUnit: return "BaseUnit";
    case UnitComponentKind::BaseEnemy: return "BaseEnemy";
    case UnitComponentKind::Enemy1: return "Enemy1";
    case UnitComponentKind::BaseHero: return "BaseHero";
    case UnitComponentKind::Hero1: return "Hero1";
  }
  return "?";
}

std::optional<UnitComponentKind> ParseUnitComponentKind(std::string_view name) {
  for (UnitComponentKind k : kComponents)
    if (name == UnitComponentKindName(k)) return k;
  return std::nullopt;
}

bool IsHeroComponent(UnitComponentKind kind) {
  return kind == UnitComponentKind::BaseHero || kind == UnitComponentKind::Hero1;
}

// Reads the skill through info, so info must be set first. A hero with start "cast" and end "idle"
// gets die, hurt, idle, stun after sorting, with "cast" in front.
std::vector<std::string> UnitDefinition::RequiredAnimations() const {
  std::vector<std::string> out = {"idle", "hurt", "die"};
  if (IsHeroComponent(component)) {
    out.push_back("stun");
    if (!info->skillOfChar.startSkillAnim.empty()) out.push_back(info->skillOfChar.startSkillAnim);
    if (!info->skillOfChar.endSkillAnim.empty()) out.push_back(info->skillOfChar.endSkillAnim);
  }
  if (component == UnitComponentKind::BaseEnemy || component == UnitComponentKind::Enemy1) out.push_back("idle2");
  // unique drops only neighbouring repeats, so the sort has to come first.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<std::string> UnitDefinition::RequiredSkillEvents() const {
  return skillScript ? skillScript->events : std::vector<std::string>{};
}

}  // namespace gg
