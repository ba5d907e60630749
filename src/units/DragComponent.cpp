// Dragging an object by its collider with the grab offset kept.
#include "units/DragComponent.h"

#include "frame/CameraManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "units/BaseUnit.h"

namespace gg {

// Drags the object at the screen depth it had when pressed. The press stores that depth and the
// world offset from pointer to object, and each drag converts the pointer at the same depth and
// adds the offset.
Camera* DragComponent::camera() const {
  if (CameraManager* cm = cameras.get())
    if (Camera* c = cm->cameraMain()) return c;
  return engine()->mainCamera();
}

BaseUnit* DragComponent::thisOwnerUnit() {
  if (!thisOwnerUnit_ && gameObject()) thisOwnerUnit_ = gameObject()->GetComponentInParent<BaseUnit>();
  return thisOwnerUnit_.get();
}

void DragComponent::OnPointerDown() {
  Camera* cam = camera();
  if (!cam) return;
  isMouseDown_ = true;
  screenPoint = cam->WorldToScreenPoint(transform()->position());
  Vec2 p = engine()->input().pointerPosition();
  // With the object at x 5 and the pointer at x 4, the offset is 1; a pointer moved to 7 puts the
  // object at 8.
  offset = transform()->position() - cam->ScreenToWorldPoint({p.x, p.y, screenPoint.z});
}

void DragComponent::OnPointerDrag() {
  Camera* cam = camera();
  if (!isMouseDown_ || !cam) return;
  Vec2 p = engine()->input().pointerPosition();
  transform()->SetPosition(cam->ScreenToWorldPoint({p.x, p.y, screenPoint.z}) + offset);
}

void DragComponent::OnPointerUp() { isMouseDown_ = false; }

void DragComponent::RemapRefs(RefRemapper& m) {
  m(thisOwnerUnit_);
  m(cameras);
}

}  // namespace gg
