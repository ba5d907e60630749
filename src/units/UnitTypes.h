// The two shared unit enumerations and the mapping from level cell codes to unit keys.
// Both enumerations are stored as 32-bit integers; their values are part of the data
// (Faction indexes the creator's unit templates) and must not be renumbered.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace gg {

enum class Faction : int32_t {
  Hero = 0,     // deployed by the player
  Enemy = 1,    // must be defeated
  Citizen = 2,  // must not be hit
};

enum class CharacterState : int32_t {
  Idle = 0,       // the only state from which a skill may start; every unit starts here
  Idle2 = 1,      // an enemy's occasional alternative idle
  Die = 2,        // final for the level
  Move = 3,       // declared, no behaviour
  Stun = 4,       // a struck hero; final for the level
  Attack = 5,     // declared, no behaviour
  Skill = 6,      // running its skill
  Transform = 7,  // declared, no behaviour
  Hurt = 8,       // lost hit points and survived
};

// "Hero", "Enemy", "Citizen"; "?" for a value outside the enumeration.
const char* FactionName(Faction faction);
std::optional<Faction> ParseFaction(std::string_view name);
// "Idle", "Idle2", ... as the enumeration names them.
const char* CharacterStateName(CharacterState state);

// Which unit definitions a level cell code asks for.
struct UnitKey {
  Faction faction = Faction::Hero;
  int id = 0;
  bool operator==(const UnitKey&) const = default;
};

// The faction and ID of the unit a cell code names (CellCode); holes, obstacles and plain
// cells name none.
std::optional<UnitKey> UnitKeyForCellCode(int code);

}  // namespace gg
