// The set-up function of every scene in the build list, one per scene, each defined beside
// the subsystem it shows.
#pragma once

namespace gg {

class Engine;

// The designer setting: true offers the level editor on the start menu. Off in the shipped
// settings; a run that starts in the editor turns it on unless a setting says otherwise.
inline constexpr const char* kDesignerSetting = "designer.editor";

void SetupLoadingScene(Engine& engine);   // frame/LoadingScene.cpp
void SetupGamePlayScene(Engine& engine);  // screens/GamePlayScene.cpp
void SetupLevelEditorScene(Engine& engine);  // editor/LevelEditorScene.cpp
void SetupDrawingTestScene(Engine& engine);  // prototypes/DrawingTestScene.cpp
void SetupHeroesDatasScene(Engine& engine);    // prototypes/HeroesDatasScene.cpp
void SetupDodidDemoDashScene(Engine& engine);  // prototypes/DodidDemoDashScene.cpp
void SetupDodidDashScene(Engine& engine);      // prototypes/DodidDashScene.cpp
void SetupReferencedFromScene(Engine& engine);  // prototypes/ReferencedFromScene.cpp

}  // namespace gg
