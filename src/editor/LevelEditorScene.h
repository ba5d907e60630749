// The level editor scene: size and name fields, the palette, the grid to paint and the
// generate, save and back buttons.
#pragma once

namespace gg {

class Engine;

// Builds the scene's objects; the build list names it "LevelEditor".
void SetupLevelEditorScene(Engine& engine);

}  // namespace gg
