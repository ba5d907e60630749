// Names of the unit enumerations and cell-code keys.
#include "units/UnitTypes.h"

#include "frame/CellCode.h"

namespace gg {

// Turns the unit enumerations into text and back, and a level cell code into the key of the unit
// it asks for. ParseFaction searches by the names FactionName returns, so both directions share
// one spelling. No value here is an error: unknown enumeration values give "?", unknown names and
// unitless cells give nullopt.
const char* FactionName(Faction faction) {
  switch (faction) {
    case Faction::Hero: return "Hero";
    case Faction::Enemy: return "Enemy";
    case Faction::Citizen: return "Citizen";
  }
  return "?";
}

// Exact, case-sensitive match: "Enemy" gives Faction::Enemy, "enemy" gives nullopt. A new faction
// needs an entry in this list too.
std::optional<Faction> ParseFaction(std::string_view name) {
  for (Faction f : {Faction::Hero, Faction::Enemy, Faction::Citizen})
    if (name == FactionName(f)) return f;
  return std::nullopt;
}

const char* CharacterStateName(CharacterState state) {
  switch (state) {
    case CharacterState::Idle: return "Idle";
    case CharacterState::Idle2: return "Idle2";
    case CharacterState::Die: return "Die";
    case CharacterState::Move: return "Move";
    case CharacterState::Stun: return "Stun";
    case CharacterState::Attack: return "Attack";
    case CharacterState::Skill: return "Skill";
    case CharacterState::Transform: return "Transform";
    case CharacterState::Hurt: return "Hurt";
  }
  return "?";
}

std::optional<UnitKey> UnitKeyForCellCode(int code) {
  switch (CellCode::KindOf(code)) {
    case CellKind::Enemy: return UnitKey{Faction::Enemy, CellCode::UnitId(code)};
    case CellKind::Citizen: return UnitKey{Faction::Citizen, CellCode::UnitId(code)};
    case CellKind::HeroSpawn: return UnitKey{Faction::Hero, CellCode::UnitId(code)};
    default: return std::nullopt;
  }
}

}  // namespace gg
