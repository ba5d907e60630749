// Registration of world renderers with their engine's DrawSystem.
#include "platform/WorldRenderer.h"

#include "platform/DrawSystem.h"
#include "platform/Engine.h"

namespace gg {

void WorldRenderer::Awake() { DrawSystem::Of(*engine()).Register(this); }

}  // namespace gg
