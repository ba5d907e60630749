// The "ReferencedFrom" test scene.
#pragma once

namespace gg {

class Engine;

// Builds the scene's objects; the build list names it "ReferencedFrom".
void SetupReferencedFromScene(Engine& engine);

}  // namespace gg
