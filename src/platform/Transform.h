// Position, rotation about z and scale of a scene object, relative to its parent.
// The hierarchy itself (parent, ordered children) lives on the GameObject; a Transform is
// always the member of exactly one GameObject.
#pragma once
#include "platform/Math.h"

namespace gg {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    const bool same = p == localPosition_;
    localPosition_ = p;  // stored even when equal (0 and -0 compare equal)
    if (!same) NoteMoved();
  }
  float localRotation() const { return localRotation_; }  // degrees, counter-clockwise
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    const bool same = s == localScale_;
    localScale_ = s;
    if (!same) NoteScaled();
  }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  Transform* parent() const;
  // Keeps the world position when worldPositionStays, like re-parenting in an editor.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  GameObject* gameObject() const { return owner_; }

 private:
  friend class GameObject;
  // Tell the engine's layout listener when the owner is a layout element.
  void NoteMoved();
  void NoteScaled();
  friend class Engine;
  GameObject* owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace gg
