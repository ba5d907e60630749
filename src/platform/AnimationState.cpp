// Track playback for AnimationState: entry switching, notifications and posing.
#include "platform/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gg {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Frame times rarely sum exactly to a duration; an end this close counts as reached.
constexpr float kEndSlack = 1e-5f;
// A degenerate animation (tiny duration, huge dt) must not hang the frame.
constexpr int kMaxStepsPerUpdate = 100000;

// CurrentAnimation returns a reference, so its answer for no animation needs a string that
// outlives the call.
const std::string kNoAnimation;

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
  if (_data) _data->SetupLocals(_locals);
}

bool AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  if (track != 0 || !_data) return false;
  const AnimationData* anim = _data->FindAnimation(name);
  if (!anim) return false;
  _queue.clear();
  _current = Entry{};
  _current->anim = anim;
  _current->loop = loop;
  // Tells an Update in progress, through the serial it saved, that its entry is gone and must not
  // be used after the callback returns.
  ++_serial;
  return true;
}

bool AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  if (track != 0 || !_data) return false;
  const AnimationData* anim = _data->FindAnimation(name);
  if (!anim) return false;
  if (!std::isfinite(delay)) delay = 0;
  Entry entry;
  entry.anim = anim;
  entry.loop = loop;
  if (!_current) {
    entry.wait = std::max(delay, 0.0f);
    _current.emplace(entry);
    ++_serial;
    return true;
  }
  const bool afterCurrent = _queue.empty();
  const Entry& previous = afterCurrent ? *_current : _queue.back();
  // A positive delay is a time on the previous entry's track; zero or less counts from that
  // entry's end. For a current entry that loops, this is the end of the pass now playing: duration
  // 2 and trackTime 5 give 2 * (2 + 1) = 6, and delay -0.5 makes startAt 5.5.
  if (delay > 0) {
    entry.startAt = delay;
  } else {
    double end = previous.anim->duration;
    if (afterCurrent && previous.loop)
      end = previous.anim->duration * (std::floor(previous.trackTime / previous.anim->duration) + 1);
    entry.startAt = static_cast<float>(std::max(end + delay, 0.0));
  }
  _queue.push_back(entry);
  return true;
}

// The locals are left alone, so the last baked pose stays until SetToSetupPose or another
// animation changes it.
void AnimationState::ClearTracks() {
  _current.reset();
  _queue.clear();
  ++_serial;
}

void AnimationState::SetToSetupPose() {
  if (_data) _data->SetupLocals(_locals);
}

void AnimationState::SetTimeScale(float s) { _timeScale = s > 0 ? s : 0; }

bool AnimationState::SetSkin(const std::string& skin) {
  if (!skin.empty() && (!_data || !_data->HasSkin(skin))) return false;
  _skin = skin;
  return true;
}

const std::string& AnimationState::CurrentAnimation(int track) const {
  return track == 0 && _current ? _current->anim->name : kNoAnimation;
}

bool AnimationState::CurrentLoops() const { return _current && _current->loop; }
bool AnimationState::CurrentComplete() const { return _current && _current->done; }
float AnimationState::TrackTime() const { return _current ? static_cast<float>(_current->trackTime) : 0.0f; }
float AnimationState::AnimationTime() const { return _current ? _current->local : 0.0f; }

// Relies on events being in time order, as the scan stops at the first one later than `local`.
// nextEvent moves on before the callback, so an event fires once per pass. False means a callback
// replaced or cleared the entry, and `e` must not be used again.
bool AnimationState::FireEvents(Entry& e, const AnimationListener& listener, uint64_t serial) {
  const std::vector<AnimationEvent>& events = e.anim->events;
  while (e.nextEvent < events.size() && events[e.nextEvent].time <= e.local) {
    const AnimationEvent& event = events[e.nextEvent++];
    // Names live in the skeleton data, which outlives any entry a callback may drop.
    if (listener.onEvent) {
      listener.onEvent(e.anim->name, event.name);
      if (_serial != serial) return false;
    }
  }
  return true;
}

void AnimationState::Bake(const Entry& e) {
  if (e.wait <= 0) e.anim->Apply(e.local, _data->Bones(), _locals);
}

void AnimationState::Update(float dt, const AnimationListener& listener) {
  if (_updating || !_data) return;
  _updating = true;
  double real = dt > 0 ? dt : 0;  // game seconds left in this Update (false for NaN too)
  uint64_t serial = _serial;

  for (int guard = 0; guard < kMaxStepsPerUpdate; ++guard) {
    Entry* e = _current ? &*_current : nullptr;
    if (!e) break;
    const float scale = _timeScale;
    const float budget = scale > 0 ? static_cast<float>(real * scale) : 0.0f;
    // Turns animation seconds back into game seconds: at scale 2, using 0.5 takes 0.25 off `real`.
    // With scale 0 the budget is 0, so the first branch is taken and nothing is divided by zero.
    auto consume = [&](float animSeconds) {
      if (animSeconds >= budget) real = 0;
      else real = std::max(0.0, real - animSeconds / scale);
    };

    if (e->wait > 0) {
      if (budget < e->wait) {
        e->wait -= budget;
        break;
      }
      consume(e->wait);
      e->wait = 0;
    }
    if (!e->started) {
      e->started = true;
      if (listener.onStart) {
        listener.onStart(e->anim->name);
        if (_serial != serial) break;
      }
      continue;  // the callback may have changed the time scale or the queue
    }
    if (!e->done && !FireEvents(*e, listener, serial)) break;

    const float duration = e->anim->duration;
    // A finished entry has no end left to reach: it holds its last pose while trackTime runs on
    // towards the next queued start.
    const float toEnd = e->done ? kInf : duration - e->local;
    const float toSwitch =
        _queue.empty() ? kInf : std::max(0.0f, static_cast<float>(_queue.front().startAt - e->trackTime));
    // On a tie with a queued start the end wins, so onComplete is called before the switch.
    const bool reachesEnd = !e->done && toEnd <= std::min(budget + (budget > 0 ? kEndSlack : 0.0f), toSwitch);

    if (reachesEnd) {
      e->trackTime += toEnd;
      e->local = duration;
      consume(toEnd);
      if (!FireEvents(*e, listener, serial)) break;
      // Baked before the callback, which may replace the entry, and before a loop rewinds `local`.
      Bake(*e);
      if (listener.onComplete) {
        listener.onComplete(e->anim->name);
        if (_serial != serial) break;
      }
      if (e->loop) {
        e->local = 0;
        e->nextEvent = 0;
      } else {
        e->done = true;
      }
    } else {
      const float step = std::min(budget, toSwitch);
      if (!e->done) e->local = std::min(duration, e->local + step);
      e->trackTime += step;
      consume(step);
      if (!e->done && !FireEvents(*e, listener, serial)) break;
    }

    if (!_queue.empty() && e->trackTime >= _queue.front().startAt) {
      Bake(*e);
      _current.emplace(_queue.front());
      _queue.pop_front();
      // The loop's own switch must refresh the saved serial too, or the next callback check would
      // mistake it for an outside change.
      serial = ++_serial;
      continue;
    }
    // After an end one more round runs even with no time left, so a loop's events at time 0 still
    // fire in this Update.
    if (!reachesEnd && real <= 0) break;
  }

  if (_current && _current->started) Bake(*_current);
  _updating = false;
}

std::vector<BonePose> AnimationState::Pose() const {
  if (!_data) return {};
  std::vector<BoneLocal> locals = _locals;
  // Applied to a copy, so reading the pose changes nothing. An entry with no wait shows its first
  // frame even before Update starts it.
  if (_current && _current->wait <= 0) _current->anim->Apply(_current->local, _data->Bones(), locals);
  return _data->Compose(locals, _skin);
}

std::vector<BonePose> AnimationState::SetupPose() const {
  if (!_data) return {};
  std::vector<BoneLocal> locals;
  _data->SetupLocals(locals);
  return _data->Compose(locals, _skin);
}

}  // namespace gg
