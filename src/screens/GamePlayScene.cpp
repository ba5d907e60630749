// The game-play scene: the managers, the camera and the persistent services.
#include "frame/CameraManager.h"
#include "frame/FxPooling.h"
#include "frame/GameManager.h"
#include "frame/Scenes.h"
#include "platform/Camera.h"
#include "platform/Engine.h"

namespace gg {

void SetupGamePlayScene(Engine& engine) {
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  cam->AddComponent<CameraManager>();

  engine.CreateObject("GameManager")->AddComponent<GameManager>();
  engine.CreateObject("FxPooling")->AddComponent<FxPooling>();
}

}  // namespace gg
