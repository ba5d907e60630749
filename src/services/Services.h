// The services kept for the whole run: ads and analytics. The game-play scene's set-up
// calls InstallServices; once they exist, later calls (the scene loaded again) add nothing.
#pragma once

namespace gg {

class Engine;

void InstallServices(Engine& engine);

}  // namespace gg
