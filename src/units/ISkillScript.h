// A hero's skill script as the unit sees it: asked, when the hero starts its skill, to fill
// the skill-events dictionary with what the skill does at each animation event. The scripts
// themselves sit in the layer above; the unit only finds this interface on its root object.
#pragma once
#include "units/SkillEvents.h"

namespace gg {

class ISkillScript {
 public:
  virtual ~ISkillScript() = default;
  // Adds its actions add-if-absent (an entry already there stays); may replace the dictionary.
  virtual void ShowVFXSkill(SkillEvents& eventsSkill) = 0;
};

}  // namespace gg
