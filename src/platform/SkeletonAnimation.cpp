// Animated models: playback set-up, per-frame advance, notifications and drawing.
#include "platform/SkeletonAnimation.h"

#include <algorithm>

#include "platform/DrawList.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/ScreenMapping.h"
#include "platform/SkeletonPoseDrawing.h"

namespace gg {

// Plays a skeleton through an AnimationState that is built on demand, and draws its pose through a
// screen mapping. Playback calls go through state(), which runs Initialize when a build is due.
// Update advances the state, whose listener callbacks reach the subscribers by way of Notify.
// Handlers may change the model or the subscriber list in the middle of this, so updating_
// identifies the state being advanced and notifyDepth_ delays erasing subscribers.
static const std::string kNone;

SkeletonAnimation::SkeletonAnimation() { BindListener(); }

// The listener's callbacks capture this, so the copy binds its own instead of taking the other's,
// which would notify the wrong object. With built_ still false, the copy builds its own state on
// first use.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : ComponentT<SkeletonAnimation, WorldRenderer>(other),
      skeletonDataName(other.skeletonDataName),
      initialSkinName(other.initialSkinName),
      startAnimation(other.startAnimation),
      loop(other.loop),
      timeScale(other.timeScale),
      color(other.color),
      flipX(other.flipX) {
  BindListener();
}

SkeletonAnimation::~SkeletonAnimation() = default;

void SkeletonAnimation::BindListener() {
  // Notifications from a state that was replaced during its own Update are dropped.
  listener_.onStart = [this](const std::string& anim) {
    // Initialize leaves state_ null or pointing to a new state while updating_ still names the old
    // one, so the comparison fails for late callbacks.
    if (updating_ == state_.get()) Notify(Kind::Start, anim, nullptr);
  };
  listener_.onEvent = [this](const std::string& anim, const std::string& event) {
    if (updating_ == state_.get()) Notify(Kind::Event, anim, &event);
  };
  listener_.onComplete = [this](const std::string& anim) {
    if (updating_ == state_.get()) Notify(Kind::Complete, anim, nullptr);
  };
}

void SkeletonAnimation::Awake() {
  WorldRenderer::Awake();
  // An earlier state() call may already have built the model and started playback; building again
  // would drop that.
  if (!built_) Initialize();
}

bool SkeletonAnimation::Initialize() {
  // Both are recorded before anything can fail, so state() does not retry a name that failed to
  // load on each call. It also lets SetAnimation below call state() without starting another
  // build.
  built_ = true;
  builtFor_ = skeletonDataName;
  if (updating_ && state_) retired_ = std::move(state_);
  state_.reset();
  data_.reset();
  if (!engine() || skeletonDataName.empty()) return false;
  data_ = DrawSystem::Of(*engine()).skeletons().Get(skeletonDataName);
  if (!data_) return false;
  state_ = std::make_unique<AnimationState>(data_);
  // A missing skin is only logged; the build goes on without it. The same holds for an unknown
  // start animation, and Initialize still returns true.
  if (!initialSkinName.empty() && !state_->SetSkin(initialSkinName))
    engine()->log().Error("Skeleton '" + skeletonDataName + "' has no skin '" + initialSkinName + "' (object '" +
                          gameObject()->name() + "')");
  state_->SetTimeScale(timeScale);
  if (!startAnimation.empty()) SetAnimation(startAnimation, loop);
  return true;
}

// Rebuilds by itself only when there is no state and the name has changed since the last attempt.
// Set a name after an empty first build and the next call builds it; change the name of a working
// model and the old one keeps playing until Initialize.
AnimationState* SkeletonAnimation::state() {
  if (!built_ || (!state_ && builtFor_ != skeletonDataName)) Initialize();
  return state_.get();
}

const SkeletonData* SkeletonAnimation::data() {
  // Called for its side effect: it may build and so fill data_.
  state();
  return data_.get();
}

bool SkeletonAnimation::HasAnimation(const std::string& name) {
  const SkeletonData* d = data();
  return d && d->HasAnimation(name);
}

float SkeletonAnimation::Duration(const std::string& name) {
  const SkeletonData* d = data();
  return d ? d->Duration(name) : 0;
}

// A non-null state() implies a non-null data_, since Initialize creates the state only after the
// data has loaded. Callers rely on a true result before they dereference state_.
bool SkeletonAnimation::KnownOrLogged(const std::string& name, const char* what) {
  if (!state()) return false;
  if (data_->HasAnimation(name)) return true;
  engine()->log().Error(std::string(what) + ": skeleton '" + skeletonDataName + "' has no animation '" + name +
                        "' (object '" + gameObject()->name() + "')");
  return false;
}

bool SkeletonAnimation::SetAnimation(const std::string& name, bool loopIt) {
  return KnownOrLogged(name, "SetAnimation") && state_->SetAnimation(0, name, loopIt);
}

bool SkeletonAnimation::AddAnimation(const std::string& name, bool loopIt, float delay) {
  return KnownOrLogged(name, "AddAnimation") && state_->AddAnimation(0, name, loopIt, delay);
}

void SkeletonAnimation::ClearTracks() {
  if (state()) state_->ClearTracks();
}

void SkeletonAnimation::SetToSetupPose() {
  if (state()) state_->SetToSetupPose();
}

bool SkeletonAnimation::SetSkin(const std::string& skin) { return state() && state_->SetSkin(skin); }

// Does not force a build: without a state the field alone is kept, and Initialize applies it
// later.
void SkeletonAnimation::SetTimeScale(float scale) {
  timeScale = scale;
  if (state_) state_->SetTimeScale(scale);
}

// Returns a reference, so the empty case needs a string with static lifetime, not a temporary.
const std::string& SkeletonAnimation::CurrentAnimation() { return state() ? state_->CurrentAnimation() : kNone; }

// ---- Listeners ----

int SkeletonAnimation::Subscribe(Subscriber s) {
  // Ids only count up and are not reused, so a stale id cannot remove a newer subscriber.
  s.id = nextId_++;
  subscribers_.push_back(std::move(s));
  return subscribers_.back().id;
}

int SkeletonAnimation::AddStartListener(StartHandler fn) {
  Subscriber s;
  s.kind = Kind::Start;
  s.named = std::move(fn);
  return Subscribe(std::move(s));
}

int SkeletonAnimation::AddEventListener(EventHandler fn) {
  Subscriber s;
  s.kind = Kind::Event;
  s.event = std::move(fn);
  return Subscribe(std::move(s));
}

int SkeletonAnimation::AddCompleteListener(CompleteHandler fn) {
  Subscriber s;
  s.kind = Kind::Complete;
  s.named = std::move(fn);
  return Subscribe(std::move(s));
}

// While a notification runs, entries are only marked, because erasing would shift the indices
// Notify is walking; the outermost Notify erases them. An unknown id changes nothing.
void SkeletonAnimation::RemoveListener(int id) {
  for (Subscriber& s : subscribers_)
    if (s.id == id) s.removed = true;
  if (notifyDepth_ == 0)
    subscribers_.erase(std::remove_if(subscribers_.begin(), subscribers_.end(), [](auto& s) { return s.removed; }),
                       subscribers_.end());
}

void SkeletonAnimation::RemoveAllListeners() {
  for (Subscriber& s : subscribers_) s.removed = true;
  if (notifyDepth_ == 0) subscribers_.clear();
}

// event must be non-null for Kind::Event and is not read for the other kinds. Notifications can
// nest when a handler triggers another one, hence a depth count rather than a flag.
void SkeletonAnimation::Notify(Kind kind, const std::string& anim, const std::string* event) {
  // Listeners added during the notification hear the next one; removed ones are skipped at once.
  ++notifyDepth_;
  const size_t n = subscribers_.size();
  for (size_t i = 0; i < n && i < subscribers_.size(); ++i) {
    if (subscribers_[i].removed || subscribers_[i].kind != kind) continue;
    // A copy: the handler may add listeners (moving the list) or remove itself.
    if (kind == Kind::Event) {
      EventHandler fn = subscribers_[i].event;
      if (fn) fn(anim, *event);
    } else {
      // Start and complete handlers have the same function type, so one field and one branch serve
      // both.
      StartHandler fn = subscribers_[i].named;
      if (fn) fn(anim);
    }
  }
  if (--notifyDepth_ == 0)
    subscribers_.erase(std::remove_if(subscribers_.begin(), subscribers_.end(), [](auto& s) { return s.removed; }),
                       subscribers_.end());
}

// ---- Frame ----

void SkeletonAnimation::Update() {
  AnimationState* s = state();  // builds a data name set after the component woke
  if (!s) return;
  // Must be set before the call: BindListener's callbacks compare it with state_, and a null here
  // would drop every notification.
  updating_ = s;
  s->Update(engine()->time().deltaTime, listener_);
  updating_ = nullptr;
  retired_.reset();
}

std::vector<BonePose> SkeletonAnimation::Pose() { return state() ? state_->Pose() : std::vector<BonePose>{}; }

void SkeletonAnimation::AppendDrawing(const ScreenMapping& world, DrawList& out) const {
  // Being const, this cannot build the model, so one that has not been built yet draws nothing.
  if (!state_ || color.a <= 0) return;
  ScreenMapping m = ScreenMapping::Local(*transform(), world);
  // Mirrors in local space, so the model flips about its own origin and stays in place on screen.
  if (flipX) m = m.FlippedX();
  AppendSkeletonPose(holdStill ? state_->SetupPose() : state_->Pose(), m, color, out);
}

}  // namespace gg
