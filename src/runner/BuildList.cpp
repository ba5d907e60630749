// The scene build list. Index 0 is the loading scene the application opens on; index 1 is
// "GamePlay"; the editor and the test scenes follow.
#include "runner/BuildList.h"

#include "editor/LevelEditorScene.h"
#include "frame/LoadingScene.h"
#include "platform/Engine.h"
#include "prototypes/DodidDashScene.h"
#include "prototypes/DodidDemoDashScene.h"
#include "prototypes/DrawingTestScene.h"
#include "prototypes/HeroesDatasScene.h"
#include "prototypes/ReferencedFromScene.h"
#include "screens/GamePlayScene.h"

namespace gg {

void RegisterBuildList(Engine& engine) {
  SceneManager& s = engine.scenes();
  s.AddToBuild("Loading", SetupLoadingScene);
  s.AddToBuild("GamePlay", SetupGamePlayScene);
  s.AddToBuild("LevelEditor", SetupLevelEditorScene);
  s.AddToBuild("DrawingDemo", SetupDrawingTestScene);
  s.AddToBuild("HeroesDatas", SetupHeroesDatasScene);
  s.AddToBuild("DodidDemoDash", SetupDodidDemoDashScene);
  s.AddToBuild("DodidDash", SetupDodidDashScene);
  s.AddToBuild("ReferencedFrom", SetupReferencedFromScene);
}

}  // namespace gg
