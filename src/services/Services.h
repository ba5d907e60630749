// The services kept for the whole run: ads and analytics. The game-play scene's set-up
// calls InstallServices; once they exist, later calls (the scene loaded again) add nothing
// but hand the ads the scene's native ad panel.
#pragma once

namespace gg {

class Engine;
class NativeAdSlot;

// Makes the services that are not there yet and hands the ads manager, new or kept, the
// native ad panel of the scene being built (null: none).
void InstallServices(Engine& engine, NativeAdSlot* nativeAdSlot);

}  // namespace gg
