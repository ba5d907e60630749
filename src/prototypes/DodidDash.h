// A dash effect sent to a marked target: hidden until an object tagged "DodidTarget" shows up,
// it takes that object as its target (re-tagging it "Untagged", so each mark is taken once),
// shows itself facing the target and moves onto it in 0.5 s, destroying the target on arrival.
// It destroys its own object when its skeleton's animation completes.
//
// The skeleton is the "mesh renderer": hidden means drawn fully transparent while the
// animation goes on playing.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

class RefRemapper;
class SkeletonAnimation;

class DodidDash : public ComponentT<DodidDash> {
 public:
  static constexpr const char* kTargetTag = "DodidTarget";
  static constexpr float kDashSeconds = 0.5f;

  ObjRef _target;
  Vec2 origin;  // its own world position on its first frame
  bool isDashing = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  SkeletonAnimation* mesh() const;
  void ShowMesh(bool shown);

  float shownAlpha_ = 1;  // the skeleton's own transparency, given back when shown
};

}  // namespace gg
