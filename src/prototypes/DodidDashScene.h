// The "DodidDash" test scene.
#pragma once

namespace gg {

class Engine;

// Builds the scene's objects; the build list names it "DodidDash".
void SetupDodidDashScene(Engine& engine);

}  // namespace gg
