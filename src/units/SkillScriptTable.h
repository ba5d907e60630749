// The kinds of skill script a hero template can carry, as the unit reader and the template
// builder need them: each kind's name in unit files, the template settings it requires, the
// animation events its skill animation must fire, what its effect lists must hold, and how
// it is put on a hero's root. The table itself is filled by the skill layer (see
// skills/SkillScripts.h) and handed to the reader; nothing here knows a script by name.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace gg {

class Component;
class GameObject;

// Setting name -> effect name, from a unit file's "scriptSettings".
using SkillScriptSettings = std::map<std::string, std::string>;

struct SkillScriptKind {
  std::string name;                   // as unit files name it ("VoruzoSkill")
  std::vector<std::string> settings;  // the settings it requires, all of them
  std::vector<std::string> events;    // the events its skill animation must fire
  // The per-cell effects every direction's entry must list at least, by what each is for
  // ({"path", "hit"}); empty when the script takes any number.
  std::vector<std::string> tileEffectRoles;
  // Adds the script beside the hero's unit component and applies its settings (each one of
  // `settings`); null with *error ("setting '<name>': <what>") when one cannot be applied.
  std::function<Component*(GameObject* hero, const SkillScriptSettings& settings, std::string* error)> add;
};

class SkillScriptTable {
 public:
  // `arrowMotion` is put on the direction arrow of every hero template.
  SkillScriptTable(std::vector<SkillScriptKind> kinds, std::function<void(GameObject* arrow)> arrowMotion);

  // Null for a name no kind has.
  const SkillScriptKind* Find(std::string_view name) const;
  const std::vector<SkillScriptKind>& kinds() const { return kinds_; }
  // "A, B or C", in table order, for messages.
  std::string NameList() const;

  // The script of `kind` on `hero`, its settings applied. A setting the kind does not take is
  // refused ("setting '<name>': not a setting of <kind>"), as is one it cannot apply.
  Component* Add(GameObject* hero, const SkillScriptKind& kind, const SkillScriptSettings& settings,
                 std::string* error) const;
  void AddArrowMotion(GameObject* arrow) const;

 private:
  std::vector<SkillScriptKind> kinds_;
  std::function<void(GameObject*)> arrowMotion_;
};

}  // namespace gg
