// The animation driver of a unit's model: wraps the skeleton on the same object, plays named
// animations on track 0, routes named events to one-shot actions and runs a one-shot action at
// the next start and at the next completion.
//
// Completion (the end of a non-looping run, and of every loop of a looping one) first sets the
// playback speed back to 1, then unregisters the end action and runs it: an end action that
// registers another one (the skill starter chaining its closing animation) sees that one run at
// the following completion, not at once. An event's action is unregistered before it runs, so
// a second firing of the same name does nothing; actions whose event never fires stay
// registered for later animations.
#pragma once
#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "units/IAnimation.h"
#include "units/IOnGetInfo.h"

namespace gg {

class RefRemapper;
class SkeletonAnimation;

class SpineAnimationController : public ComponentT<SpineAnimationController>, public IAnimation, public IOnGetInfo {
 public:
  SpineAnimationController() = default;
  // A copy keeps no actions and subscribes anew to its own skeleton.
  SpineAnimationController(const SpineAnimationController& other);

  // Sets the model up from the unit's skeleton data and starts "idle" looping.
  void OnGetInfo(const UnitInfoPtr& unitSpineInfo) override;

  bool CheckAnim(const std::string& animName) override;
  void Play(const std::string& animName, bool loop) override;
  void PlayNotClear(const std::string& animName, bool loop) override;
  void Play(const std::string& animName, float timeDelay, bool loop) override;
  void SetEvent(const std::string& eventName, Action eventHandle) override;
  void SetStartEvent(Action eventHandle) override;
  void SetEndEvent(Action eventHandle) override;
  int LayerOrder() const override;
  void SetLayerOrder(int order) override;
  std::string SortingLayer() const override;
  void SetSortingLayer(const std::string& layer) override;
  void SetPreAnim(const std::string& preAnim) override { pre_Anim = preAnim; }
  void HoldStill(bool still) override;
  void Pause() override;
  void Resume() override;

  // Forgets the start action, the end action and every event action.
  void ResetAllEvent();

  bool HasEndEvent() const { return bool(endHandle); }
  bool HasEvent(const std::string& eventName) const { return dic_EventHandle.count(eventName) > 0; }
  SkeletonAnimation* skeleton() const;

  void RemapRefs(RefRemapper& m) override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void OnStart();
  void OnEvent(const std::string& eventName);
  void OnComplete();

  SkillEvents dic_EventHandle;
  Action startHandle;
  Action endHandle;
  mutable Ref<SkeletonAnimation> skeleton_;
  std::string pre_Anim;
  Ref<SkeletonAnimation> subscribedTo_;
  int listenerIds_[3] = {0, 0, 0};
};

}  // namespace gg
