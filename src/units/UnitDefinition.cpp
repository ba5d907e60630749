// Component and script kinds of unit files, and what each asks of a unit's skeleton.
#include "units/UnitDefinition.h"

#include <algorithm>

namespace gg {

namespace {

constexpr UnitComponentKind kComponents[] = {UnitComponentKind::BaseHero, UnitComponentKind::Hero1,
                                             UnitComponentKind::BaseEnemy, UnitComponentKind::Enemy1,
                                             UnitComponentKind::BaseUnit};
constexpr SkillScriptKind kScripts[] = {SkillScriptKind::HeroSkillBase, SkillScriptKind::VoruzoSkill,
                                        SkillScriptKind::DarorSkill,    SkillScriptKind::DodidSkill,
                                        SkillScriptKind::ViduzozavSkill, SkillScriptKind::VazuvSkill};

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

const char* SkillScriptKindName(SkillScriptKind kind) {
  switch (kind) {
    case SkillScriptKind::HeroSkillBase: return "HeroSkillBase";
    case SkillScriptKind::VoruzoSkill: return "VoruzoSkill";
    case SkillScriptKind::DarorSkill: return "DarorSkill";
    case SkillScriptKind::DodidSkill: return "DodidSkill";
    case SkillScriptKind::ViduzozavSkill: return "ViduzozavSkill";
    case SkillScriptKind::VazuvSkill: return "VazuvSkill";
  }
  return "?";
}

std::optional<SkillScriptKind> ParseSkillScriptKind(std::string_view name) {
  for (SkillScriptKind k : kScripts)
    if (name == SkillScriptKindName(k)) return k;
  return std::nullopt;
}

std::vector<std::string> SkillScriptSettingNames(SkillScriptKind kind) {
  switch (kind) {
    case SkillScriptKind::VoruzoSkill: return {"impact"};
    case SkillScriptKind::DodidSkill: return {"trail"};
    default: return {};
  }
}

std::vector<std::string> SkillScriptEvents(SkillScriptKind kind) {
  if (kind == SkillScriptKind::DodidSkill) return {"dash", "attack1", "move"};
  return {"spawn", "skill1"};
}

std::vector<std::string> UnitDefinition::RequiredAnimations() const {
  std::vector<std::string> out = {"idle", "hurt", "die"};
  if (IsHeroComponent(component)) {
    out.push_back("stun");
    if (!info->skillOfChar.startSkillAnim.empty()) out.push_back(info->skillOfChar.startSkillAnim);
    if (!info->skillOfChar.endSkillAnim.empty()) out.push_back(info->skillOfChar.endSkillAnim);
  }
  if (component == UnitComponentKind::BaseEnemy || component == UnitComponentKind::Enemy1) out.push_back("idle2");
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<std::string> UnitDefinition::RequiredSkillEvents() const {
  return skillScript ? SkillScriptEvents(*skillScript) : std::vector<std::string>{};
}

}  // namespace gg
