// The runner's game commands: every command that acts through the game's own controls (the
// board, the level catalogue, the hero bar, the editor, the layout report), registered on a
// script runner in one call.
#pragma once

namespace gg {

class ScriptRunner;

void RegisterGameCommands(ScriptRunner& runner);

}  // namespace gg
