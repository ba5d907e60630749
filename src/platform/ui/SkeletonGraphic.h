// A skeleton drawn as an interface element (an animated title on a panel): the skeleton
// `skeletonDataName` (content/skeletons/NAME.json, shared through the DrawSystem's
// SkeletonLibrary) posed by its own playback on track 0, drawn in the element's box with the
// skeleton's origin at the box's pivot, `unitsPerSkeletonUnit` interface units to one
// skeleton unit, tinted by the graphic's colour and the transparency above it, and clipped
// like any other element. Not a raycast target unless asked.
//
// Set-up: built from the fields when the component first becomes live, or at Initialize();
// Clear() drops the skeleton and its playback until the next Initialize(), so a new data
// name takes effect there. Playback advances once per frame in Update by the frame's game
// time times `timeScale`; a disabled graphic neither advances nor draws. Copies take the
// settings, not the playback.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/AnimationState.h"
#include "platform/ui/Graphic.h"

namespace gg {

class SkeletonGraphic : public ComponentT<SkeletonGraphic, Graphic> {
 public:
  std::string skeletonDataName;
  std::string initialSkinName;
  std::string startingAnimation;
  bool startingLoop = false;
  // Drawn in the setup pose while playback runs on unchanged (reduced motion).
  bool holdStill = false;
  float timeScale = 1;
  float unitsPerSkeletonUnit = 100;

  SkeletonGraphic() { raycastTarget = false; }
  SkeletonGraphic(const SkeletonGraphic& other);
  ~SkeletonGraphic() override;

  // Builds the skeleton afresh from the fields. False, with an error in the log naming the
  // object, when the data can't be loaded; nothing is drawn and playback calls do nothing.
  bool Initialize();
  // No skeleton and no playback until the next Initialize().
  void Clear();
  bool IsValid() const { return state_ != nullptr; }
  AnimationState* state() { return state_.get(); }
  const SkeletonData* data() const { return data_.get(); }

  // Track 0. False for an unknown animation (logged) or without a skeleton.
  bool SetAnimation(const std::string& name, bool loop);
  bool AddAnimation(const std::string& name, bool loop, float delay = 0);
  const std::string& CurrentAnimation() const;
  // The pose as drawn now (skeleton space, draw order); empty without a skeleton.
  std::vector<BonePose> Pose() const;

  void Awake() override;
  void Update() override;
  void AppendDrawing(const UIDrawContext& ctx, DrawList& out) const override;

 private:
  bool KnownOrLogged(const std::string& name) const;

  std::shared_ptr<const SkeletonData> data_;
  std::unique_ptr<AnimationState> state_;
  bool built_ = false;
};

}  // namespace gg
