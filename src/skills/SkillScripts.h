// The skill scripts a hero template can carry, by the names unit data uses for them
// ("HeroSkillBase", "VoruzoSkill", "DarorSkill", "DodidSkill", "ViduzozavSkill",
// "VazuvSkill"), and their template settings given as effect names.
#pragma once
#include <map>
#include <string>
#include <vector>

namespace gg {

class Component;
class GameObject;

bool IsKnownSkillScript(const std::string& name);
// Every known name, in the order above.
const std::vector<std::string>& SkillScriptNames();

// Adds the named script to `hero` (the hero's root, beside its unit component); null for an
// unknown name or no object.
Component* AddSkillScript(GameObject* hero, const std::string& name);

// Applies a script's settings, each an effect name: VoruzoSkill "impact" (the effect template
// put on each unit he slams); DodidSkill "trail" (a picture shown, as a hidden child of the
// hero named "trail", while he dashes). Settings other scripts do not know are refused.
// False with *error = "setting '<name>': <what>" on the first that cannot be applied.
bool ApplySkillScriptSettings(Component* script, const std::map<std::string, std::string>& settings,
                              std::string* error);

}  // namespace gg
