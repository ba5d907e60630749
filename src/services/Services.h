// The services kept for the whole run: ads and analytics. The game-play scene's set-up
// calls InstallServices; once they exist, later calls (the scene loaded again) add nothing
// but hand the ads the scene's native ad panel.
#pragma once

namespace gg {

class AdManager;
class Engine;
class FirebaseManager;
class NativeAdSlot;

// Makes the services that are not there yet and hands the ads manager, new or kept, the
// native ad panel of the scene being built (null: none). *ads and *analytics, when given,
// receive the services, new or kept, so the scene can hand them on before they register.
void InstallServices(Engine& engine, NativeAdSlot* nativeAdSlot, AdManager** ads = nullptr,
                     FirebaseManager** analytics = nullptr);

}  // namespace gg
