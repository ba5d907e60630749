// The access point to the game-play camera: the camera on this component's own object.
#pragma once
#include "frame/SingletonMono.h"
#include "platform/Camera.h"
#include "platform/RefRemapper.h"

namespace gg {

class CameraManager : public ComponentT<CameraManager, SingletonMono<CameraManager>> {
 public:
  Camera* cameraMain() {
    if (!camera_main) camera_main = GetComponent<Camera>();
    return camera_main.get();
  }
  void RemapRefs(RefRemapper& m) override { m(camera_main); }

 private:
  Ref<Camera> camera_main;
};

}  // namespace gg
