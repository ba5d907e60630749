// The scene build list of the game.
#pragma once

namespace gg {

class Engine;

// The scenes by build index: 0 the loading scene, 1 "GamePlay", then the editor and the
// test scenes.
void RegisterBuildList(Engine& engine);

}  // namespace gg
