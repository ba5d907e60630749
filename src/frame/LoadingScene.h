// The loading scene: the meadow, the logo and the loading line shown while the game-play
// scene loads beside it.
#pragma once

namespace gg {

class Engine;

// Builds the scene's objects; the build list names it "Loading".
void SetupLoadingScene(Engine& engine);

}  // namespace gg
