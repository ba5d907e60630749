// The set-up function of every scene in the build list, one per scene, each defined beside
// the subsystem it shows.
#pragma once

namespace gg {

class Engine;

void SetupLoadingScene(Engine& engine);   // frame/LoadingScene.cpp
void SetupGamePlayScene(Engine& engine);  // screens/GamePlayScene.cpp
void SetupLevelEditorScene(Engine& engine);  // editor/LevelEditorScene.cpp
void SetupDrawingTestScene(Engine& engine);  // prototypes/DrawingTestScene.cpp

}  // namespace gg
