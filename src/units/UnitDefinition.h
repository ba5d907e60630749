// One loaded unit file: the shared UnitInfo plus what the template builder needs to make the
// unit's objects: which unit component the root carries, which skill script a hero carries,
// and the script's own template references (named effects).
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/SkillScriptTable.h"
#include "units/UnitInfo.h"

namespace gg {

// The unit component on the root object. Heroes use BaseHero (turn icon shown when the skill
// can turn, arrow hidden while the pointer is held) or Hero1 (neither upkeep); enemies and
// citizens use BaseEnemy or Enemy1 (hearts, vanish when dead) or BaseUnit (stay where they die).
enum class UnitComponentKind { BaseUnit, BaseEnemy, Enemy1, BaseHero, Hero1 };

const char* UnitComponentKindName(UnitComponentKind kind);
std::optional<UnitComponentKind> ParseUnitComponentKind(std::string_view name);
bool IsHeroComponent(UnitComponentKind kind);

struct UnitDefinition {
  std::string name;  // file stem, unique ("voruzo")
  std::string file;  // as named in messages ("units/voruzo.json")
  UnitComponentKind component = UnitComponentKind::BaseUnit;
  const SkillScriptKind* skillScript = nullptr;  // heroes only, always set for them (a table row)
  SkillScriptSettings scriptSettings;            // setting name -> effect name
  std::shared_ptr<const UnitInfo> info;               // never null

  // The animations the unit's skeleton must hold for the states the unit can enter and its
  // skill: "idle", "hurt", "die" for all; "stun" and the skill animations for heroes;
  // "idle2" for the enemy components. Sorted, no repeats.
  std::vector<std::string> RequiredAnimations() const;
  // The events the skill animation (startSkillAnim) must fire (the script's row names them);
  // none for units without a script.
  std::vector<std::string> RequiredSkillEvents() const;
};

}  // namespace gg
