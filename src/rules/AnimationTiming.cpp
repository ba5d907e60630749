// Replays the skeleton playback's steps for a fresh animation at a fixed frame time.
#include "rules/AnimationTiming.h"

#include <algorithm>

namespace gg::rules {

namespace {
// The same slack the playback allows when frame times do not sum exactly to a duration.
constexpr float kEndSlack = 1e-5f;
constexpr int kMaxUpdates = 1 << 20;
}  // namespace

AnimationTiming AnimationTiming::Of(float duration, const std::vector<Event>& events, float dt) {
  AnimationTiming out;
  float local = 0;
  size_t next = 0;
  auto fire = [&](int update) {
    while (next < events.size() && events[next].time <= local) out.moments_.push_back({update, false, events[next++].name});
  };
  for (int update = 0; update < kMaxUpdates; ++update) {
    // One update: the budget is the whole frame; the first update also starts the entry,
    // which costs no time. Events at or before the animation time reached fire in order.
    const float budget = dt > 0 ? dt : 0;
    fire(update);
    const float toEnd = duration - local;
    if (toEnd <= budget + (budget > 0 ? kEndSlack : 0.0f)) {
      local = duration;
      fire(update);
      out.moments_.push_back({update, true, {}});
      out.completeUpdate_ = update;
      return out;
    }
    local = std::min(duration, local + budget);
    fire(update);
  }
  out.completeUpdate_ = kMaxUpdates;
  out.moments_.push_back({kMaxUpdates, true, {}});
  return out;
}

}  // namespace gg::rules
