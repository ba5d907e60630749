// The game-play scene: the board, the units, the menu and its panels, the hero bar, the
// lessons and hints, the sound settings and the services, joined by its play context.
#pragma once

namespace gg {

class Engine;

// The designer setting: true offers the level editor on the start menu. Off in the shipped
// settings; a run that starts in the editor turns it on unless a setting says otherwise.
inline constexpr const char* kDesignerSetting = "designer.editor";

// Builds the scene's objects; the build list names it "GamePlay".
void SetupGamePlayScene(Engine& engine);

}  // namespace gg
