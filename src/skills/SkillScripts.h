// The one table of the skill scripts a hero can carry: each script's name in unit files, its
// template settings, the events its skill animation fires, what its effect lists must hold,
// and its factory. The game-play scene hands it to the unit reader and the template builder
// (SetupUnits); a new skill script is one row here beside its own files.
#pragma once
#include "units/SkillScriptTable.h"

namespace gg {

// Built on first use, kept for the run.
const SkillScriptTable& HeroSkillScripts();

}  // namespace gg
