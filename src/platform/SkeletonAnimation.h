// The animated model of a unit: plays the skeleton `skeletonDataName`
// (content/skeletons/NAME.json, shared through the DrawSystem's SkeletonLibrary) on one track
// and draws its pose at the object's place.
//
// Set-up: when the component first becomes live (or at the first state() call, or at
// Initialize()) the skeleton is built from the fields: data, `initialSkinName`, `timeScale`,
// then `startAnimation` with `loop`. Without a data name there is nothing to build yet; a name
// set later is built at the next state() call. Changing the fields of a built model takes
// effect at the next Initialize().
//
// Playback advances once per frame in the component's Update by the frame's game time times
// the time scale, so start, event and completion notifications reach the listeners
// synchronously inside the frame (see AnimationState for their order). A disabled component
// does not advance but keeps drawing its pose (a paused model); an inactive object draws
// nothing. Listeners may change playback, add or remove listeners from inside a notification.
// Copies (template instances) take the settings, not the playback or the listeners.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/AnimationState.h"
#include "platform/Math.h"
#include "platform/WorldRenderer.h"

namespace gg {

class SkeletonAnimation : public ComponentT<SkeletonAnimation, WorldRenderer> {
 public:
  using StartHandler = std::function<void(const std::string& anim)>;
  using EventHandler = std::function<void(const std::string& anim, const std::string& event)>;
  using CompleteHandler = std::function<void(const std::string& anim)>;

  std::string skeletonDataName;
  std::string initialSkinName;
  std::string startAnimation;
  bool loop = true;
  float timeScale = 1;
  Color color;
  bool flipX = false;
  // Drawn in the setup pose while playback runs on unchanged (starts, events and completions
  // come at the same times): a model kept still for a player who asked for less motion.
  bool holdStill = false;

  SkeletonAnimation();
  SkeletonAnimation(const SkeletonAnimation& other);
  ~SkeletonAnimation() override;

  // Builds the skeleton afresh from the fields, dropping what played (listeners stay).
  // False, with an error in the log, when the data can't be loaded; the model then draws
  // nothing and the playback calls below do nothing.
  bool Initialize();
  // The playback, built on first use; null without loadable data or outside an engine.
  AnimationState* state();
  const SkeletonData* data();

  bool HasAnimation(const std::string& name);
  float Duration(const std::string& name);  // seconds; 0 for an unknown animation
  // False for an unknown animation (logged, naming the model and the skeleton).
  bool SetAnimation(const std::string& name, bool loop);
  bool AddAnimation(const std::string& name, bool loop, float delay = 0);
  void ClearTracks();
  void SetToSetupPose();
  bool SetSkin(const std::string& skin);
  // Playback speed: 1 normal, 2 twice as fast, 0 paused; takes effect within the current
  // Update when called from a notification.
  void SetTimeScale(float scale);
  float TimeScale() const { return timeScale; }
  const std::string& CurrentAnimation();

  // Subscriptions; the returned id (> 0) removes any of them.
  int AddStartListener(StartHandler fn);
  int AddEventListener(EventHandler fn);
  int AddCompleteListener(CompleteHandler fn);
  void RemoveListener(int id);
  void RemoveAllListeners();

  // The pose as drawn now (skeleton space, draw order); empty without data.
  std::vector<BonePose> Pose();

  void Awake() override;
  void Update() override;
  void AppendDrawing(const ScreenMapping& world, DrawList& out) const override;
  bool DrawsWhenDisabled() const override { return true; }

 private:
  enum class Kind { Start, Event, Complete };
  struct Subscriber {
    int id = 0;
    Kind kind = Kind::Start;
    StartHandler named;  // Start and Complete
    EventHandler event;
    bool removed = false;
  };

  void BindListener();
  void Notify(Kind kind, const std::string& anim, const std::string* event);
  int Subscribe(Subscriber s);
  bool KnownOrLogged(const std::string& name, const char* what);

  std::shared_ptr<const SkeletonData> data_;
  std::unique_ptr<AnimationState> state_;
  std::unique_ptr<AnimationState> retired_;  // replaced inside its own Update; freed after it
  bool built_ = false;
  std::string builtFor_;  // the data name of the last build
  AnimationListener listener_;
  AnimationState* updating_ = nullptr;  // the state whose Update is running
  std::vector<Subscriber> subscribers_;
  int nextId_ = 1;
  int notifyDepth_ = 0;
};

}  // namespace gg
