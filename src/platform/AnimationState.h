// Playback of one skeleton's animations: what plays on the track, what is queued after it, the
// notifications (start, named events, completion) and the resulting bone poses.
//
// Notification rules:
// - onStart fires once per entry, at the first Update after the entry became current, before any
//   of its events.
// - A named event fires once per run (once per loop when looping) when the play head reaches its
//   time, also when a single long Update passes several events, the end, or several loops. An
//   event at time 0 fires on the first Update; one at the duration fires before onComplete.
// - A non-looping animation fires onComplete once when it reaches its end, then holds its last
//   pose. A looping one fires onComplete at the end of every loop and starts over.
// - A queued entry takes over when the one before it reaches the queued entry's start point (see
//   AddAnimation) and continues with the rest of that Update's time. An entry cut off this way
//   before its end fires no onComplete; at the same instant the completion comes first.
// - Callbacks may call SetAnimation, AddAnimation, ClearTracks, SetTimeScale or SetToSetupPose on
//   this state. When a callback replaces or clears the current entry, the rest of that Update is
//   dropped: nothing more fires for the old entry and the new one starts at the next Update.
//   A time-scale change applies to the rest of the Update's time.
//
// Bones keep the values last applied to them: properties the current animation does not key keep
// what earlier animations left (SetToSetupPose resets them), so switching without a reset shows
// the previous animation's pose on the bones the new one leaves alone.
//
// Only track 0 exists; calls naming another track do nothing.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/SkeletonData.h"

namespace gg {

struct AnimationListener {
  std::function<void(const std::string& anim)> onStart;
  std::function<void(const std::string& anim, const std::string& event)> onEvent;
  std::function<void(const std::string& anim)> onComplete;
};

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);

  const std::shared_ptr<const SkeletonData>& Data() const { return _data; }

  // Replaces the current entry and clears the queue. False (and nothing changes) for an unknown
  // animation or another track than 0.
  bool SetAnimation(int track, const std::string& name, bool loop);
  // Queues an entry after the last one. Its start point, measured on the previous entry's clock:
  // delay > 0: `delay` seconds after the previous entry started; delay <= 0: the previous entry's
  // end (its duration, or the end of the loop in progress for a current looping entry) plus delay.
  // A start point already passed starts it at the next Update. On an empty track the entry
  // becomes current at once and waits max(delay, 0) seconds before starting.
  bool AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
  void ClearTracks();      // no current entry, empty queue; the bones keep their values
  void SetToSetupPose();   // bones back to the setup values (the current entry still applies on top)

  void SetTimeScale(float s);  // negative counts as 0 (paused)
  float TimeScale() const { return _timeScale; }

  // False (and nothing changes) for an unknown skin; "" returns to the default skin.
  bool SetSkin(const std::string& skin);
  const std::string& Skin() const { return _skin; }

  const std::string& CurrentAnimation(int track = 0) const;  // "" when nothing plays
  bool CurrentLoops() const;
  bool CurrentComplete() const;  // a non-looping current entry has reached its end
  float TrackTime() const;       // seconds the current entry has played, all loops included
  float AnimationTime() const;   // position within the current loop
  size_t QueuedCount() const { return _queue.size(); }

  // Advances by dt seconds of game time times the time scale, firing notifications synchronously
  // in timeline order. Calls from inside a callback are ignored.
  void Update(float dt, const AnimationListener& listener);

  // Skeleton-space poses in draw order.
  std::vector<BonePose> Pose() const;
  // The same for the setup values alone, whatever plays (a model held still).
  std::vector<BonePose> SetupPose() const;

 private:
  struct Entry {
    const AnimationData* anim = nullptr;
    bool loop = false;
    float startAt = 0;   // queued: start point on the previous entry's track time
    float wait = 0;      // current: time left before it starts (AddAnimation on an empty track)
    bool started = false;
    bool done = false;   // non-looping and at its end
    float local = 0;     // position within the current loop
    double trackTime = 0;
    size_t nextEvent = 0;
  };

  bool FireEvents(Entry& e, const AnimationListener& listener, uint64_t serial);
  void Bake(const Entry& e);

  std::shared_ptr<const SkeletonData> _data;
  // Held in place, not on the heap: a new animation reuses the storage (callbacks that
  // replace it are followed by a check of _serial before the old entry is read again).
  std::optional<Entry> _current;
  std::deque<Entry> _queue;
  std::vector<BoneLocal> _locals;
  std::string _skin;
  float _timeScale = 1;
  uint64_t _serial = 0;  // changes whenever the current entry is replaced or removed
  bool _updating = false;
};

}  // namespace gg
