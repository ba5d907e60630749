// When an animation's events and its first completion come due, counted in skeleton
// updates after it was set playing. The playback advances once per frame by the frame's
// game time; this replays the playback's own single-precision steps, so the counts are the
// ones the game sees at that frame time.
#pragma once
#include <string>
#include <vector>

namespace gg::rules {

struct AnimationMoment {
  int update = 0;     // 0 = the first skeleton update after the animation was set
  bool complete = false;
  std::string event;  // the event's name when not `complete`
};

class AnimationTiming {
 public:
  struct Event {
    float time = 0;
    std::string name;
  };

  // `events` sorted by time (equal times in file order). Moments run up to and including the
  // first completion; a looping animation's later loops are not listed.
  static AnimationTiming Of(float duration, const std::vector<Event>& events, float dt);

  const std::vector<AnimationMoment>& moments() const { return moments_; }
  int completeUpdate() const { return completeUpdate_; }

 private:
  std::vector<AnimationMoment> moments_;
  int completeUpdate_ = 0;
};

}  // namespace gg::rules
