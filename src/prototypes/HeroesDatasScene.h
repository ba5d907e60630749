// The "HeroesDatas" test scene.
#pragma once

namespace gg {

class Engine;

// Builds the scene's objects; the build list names it "HeroesDatas".
void SetupHeroesDatasScene(Engine& engine);

}  // namespace gg
