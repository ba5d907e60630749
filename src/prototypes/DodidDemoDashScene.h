// The "DodidDemoDash" test scene.
#pragma once

namespace gg {

class Engine;

// Builds the scene's objects; the build list names it "DodidDemoDash".
void SetupDodidDemoDashScene(Engine& engine);

}  // namespace gg
