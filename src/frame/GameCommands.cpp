// Runner commands that act through the game's own controls.
#include "frame/GameApp.h"
#include "platform/ScriptRunner.h"

namespace gg {

void RegisterGameCommands(ScriptRunner& runner) {}

}  // namespace gg
