// Lets the pointer drag its object (which carries a collider), keeping the grab offset.
// Derived components may extend the drag and release reactions.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

class BaseUnit;
class Camera;
class CameraManager;
class RefRemapper;

class DragComponent : public ComponentT<DragComponent> {
 public:
  // The camera manager whose main camera the drag follows, handed by what builds the
  // object; without one (or without its camera) the drag follows the engine's main camera.
  Ref<CameraManager> cameras;

  bool isMouseDown() const { return isMouseDown_; }
  BaseUnit* thisOwnerUnit();

  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void RemapRefs(RefRemapper& m) override;

 protected:
  Camera* camera() const;
  Vec3 screenPoint;
  Vec3 offset;
  bool isMouseDown_ = false;

 private:
  Ref<BaseUnit> thisOwnerUnit_;
};

}  // namespace gg
