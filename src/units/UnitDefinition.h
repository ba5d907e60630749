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

#include "units/UnitInfo.h"

namespace gg {

// The unit component on the root object. Heroes use BaseHero (turn icon shown when the skill
// can turn, arrow hidden while the pointer is held) or Hero1 (neither upkeep); enemies and
// citizens use BaseEnemy or Enemy1 (hearts, vanish when dead) or BaseUnit (stay where they die).
enum class UnitComponentKind { BaseUnit, BaseEnemy, Enemy1, BaseHero, Hero1 };

enum class SkillScriptKind { HeroSkillBase, VoruzoSkill, DarorSkill, DodidSkill, ViduzozavSkill, VazuvSkill };

const char* UnitComponentKindName(UnitComponentKind kind);
std::optional<UnitComponentKind> ParseUnitComponentKind(std::string_view name);
bool IsHeroComponent(UnitComponentKind kind);
const char* SkillScriptKindName(SkillScriptKind kind);
std::optional<SkillScriptKind> ParseSkillScriptKind(std::string_view name);

// The setting names a skill script reads from "scriptSettings", all required:
// VoruzoSkill {"impact"}: the effect placed on each living unit he slams;
// DodidSkill {"trail"}: the trail shown while he is away from his cell; the others none.
std::vector<std::string> SkillScriptSettingNames(SkillScriptKind kind);
// The animation events a script registers, all of which the skill animation must fire:
// "spawn" and "skill1" for every script but DodidSkill, which uses "dash", "attack1", "move".
std::vector<std::string> SkillScriptEvents(SkillScriptKind kind);

struct UnitDefinition {
  std::string name;  // file stem, unique ("voruzo")
  std::string file;  // as named in messages ("units/voruzo.json")
  UnitComponentKind component = UnitComponentKind::BaseUnit;
  std::optional<SkillScriptKind> skillScript;        // heroes only, always set for them
  std::map<std::string, std::string> scriptSettings;  // setting name -> effect name
  std::shared_ptr<const UnitInfo> info;               // never null

  // The animations the unit's skeleton must hold for the states the unit can enter and its
  // skill: "idle", "hurt", "die" for all; "stun" and the skill animations for heroes;
  // "idle2" for the enemy components. Sorted, no repeats.
  std::vector<std::string> RequiredAnimations() const;
  // The events the skill animation (startSkillAnim) must fire; none for units without a script.
  std::vector<std::string> RequiredSkillEvents() const;
};

}  // namespace gg
