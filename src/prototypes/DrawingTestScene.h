// The "DrawingDemo" test scene.
#pragma once

namespace gg {

class Engine;

// Builds the scene's objects; the build list names it "DrawingDemo".
void SetupDrawingTestScene(Engine& engine);

}  // namespace gg
