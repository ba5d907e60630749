// The animation driver as the state holder and the skill starter see it: named animations on
// one track, one-shot actions for named events, the next start and the next completion, and
// the model's drawing order.
#pragma once
#include <string>

#include "units/SkillEvents.h"

namespace gg {

class IAnimation {
 public:
  virtual ~IAnimation() = default;
  virtual bool CheckAnim(const std::string& animName) = 0;
  // Resets to the setup pose and clears the track first.
  virtual void Play(const std::string& animName, bool loop) = 0;
  // Replaces what plays without resetting the pose.
  virtual void PlayNotClear(const std::string& animName, bool loop) = 0;
  // Like Play, sped up so one run lasts `timeDelay` seconds when that is shorter than the
  // animation; the speed returns to 1 at the next completion.
  virtual void Play(const std::string& animName, float timeDelay, bool loop) = 0;
  // One-shot: each registered action runs once, then is forgotten.
  virtual void SetEvent(const std::string& eventName, Action eventHandle) = 0;
  virtual void SetStartEvent(Action eventHandle) = 0;
  virtual void SetEndEvent(Action eventHandle) = 0;
  virtual int LayerOrder() const = 0;
  virtual void SetLayerOrder(int order) = 0;
  virtual std::string SortingLayer() const = 0;
  virtual void SetSortingLayer(const std::string& layer) = 0;
  virtual void SetPreAnim(const std::string& preAnim) = 0;
  // Drawn in the setup pose from now on while playback runs on unchanged (reduced motion).
  virtual void HoldStill(bool /*still*/) {}
  virtual void Pause() = 0;
  virtual void Resume() = 0;
};

}  // namespace gg
