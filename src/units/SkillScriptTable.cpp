// Looking up skill script kinds and putting them on hero templates.
#include "units/SkillScriptTable.h"

#include <algorithm>

namespace gg {

// Holds the script kinds and the arrow callback it is given, and equips hero templates through
// them. Find supplies the kind that Add then applies.
SkillScriptTable::SkillScriptTable(std::vector<SkillScriptKind> kinds, std::function<void(GameObject*)> arrowMotion)
    : kinds_(std::move(kinds)), arrowMotion_(std::move(arrowMotion)) {}

// The pointer leads into the table's own list, so it must not outlive the table; of two kinds with
// one name the first is found.
const SkillScriptKind* SkillScriptTable::Find(std::string_view name) const {
  for (const SkillScriptKind& k : kinds_)
    if (k.name == name) return &k;
  return nullptr;
}

std::string SkillScriptTable::NameList() const {
  std::string out;
  for (size_t i = 0; i < kinds_.size(); ++i) {
    if (i) out += i + 1 == kinds_.size() ? " or " : ", ";
    out += kinds_[i].name;
  }
  return out;
}

Component* SkillScriptTable::Add(GameObject* hero, const SkillScriptKind& kind, const SkillScriptSettings& settings,
                                 std::string* error) const {
  // Names are checked before the kind's add function runs, so a refused one leaves the hero
  // untouched. A missing setting is not noticed here.
  for (const auto& [setting, value] : settings)
    if (std::find(kind.settings.begin(), kind.settings.end(), setting) == kind.settings.end()) {
      if (error) *error = "setting '" + setting + "': not a setting of " + kind.name;
      return nullptr;
    }
  if (!hero || !kind.add) {
    if (error) *error = "no hero object for " + kind.name;
    return nullptr;
  }
  return kind.add(hero, settings, error);
}

void SkillScriptTable::AddArrowMotion(GameObject* arrow) const {
  if (arrow && arrowMotion_) arrowMotion_(arrow);
}

}  // namespace gg
