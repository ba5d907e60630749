// The loading scene: a camera, the loading line and its controller.
#include "frame/LoadingController.h"
#include "frame/Scenes.h"
#include "platform/Camera.h"
#include "platform/Engine.h"

namespace gg {

void SetupLoadingScene(Engine& engine) {
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>();
  GameObject* loader = engine.CreateObject("LoadingController");
  loader->AddComponent<LoadingController>();
}

}  // namespace gg
