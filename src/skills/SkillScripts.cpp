// The skill script table.
#include "skills/SkillScripts.h"

#include "skills/DarorSkill.h"
#include "skills/DodidSkill.h"
#include "skills/HeroSkillBase.h"
#include "skills/VazuvSkill.h"
#include "skills/ViduzozavSkill.h"
#include "skills/VoruzoSkill.h"
#include "skills/arrowDir.h"

namespace gg {

const SkillScriptTable& HeroSkillScripts() {
  static const SkillScriptTable kTable(
      {
          // name, settings, events of the skill animation, per-cell effects of each entry, factory
          {"HeroSkillBase", {}, {"spawn", "skill1"}, {}, &HeroSkillBase::AddTo<HeroSkillBase>},
          {"VoruzoSkill", {"impact"}, {"spawn", "skill1"}, {}, &HeroSkillBase::AddTo<VoruzoSkill>},
          {"DarorSkill", {}, {"spawn", "skill1"}, {}, &HeroSkillBase::AddTo<DarorSkill>},
          // The dash marks its path with the first per-cell effect and each hit with the second.
          {"DodidSkill", {"trail"}, {"dash", "attack1", "move"}, {"path", "hit"}, &HeroSkillBase::AddTo<DodidSkill>},
          {"ViduzozavSkill", {}, {"spawn", "skill1"}, {}, &HeroSkillBase::AddTo<ViduzozavSkill>},
          {"VazuvSkill", {}, {"spawn", "skill1"}, {}, &HeroSkillBase::AddTo<VazuvSkill>},
      },
      [](GameObject* arrow) { arrow->AddComponent<arrowDir>(); });
  return kTable;
}

}  // namespace gg
