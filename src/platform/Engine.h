// The engine: owns every scene object and component, runs the frame, and gives the game its
// services (time, input, scenes, preferences, resources, random numbers, log and trace).
//
// One frame, in order: input is read; fixed steps; pointer notices (interface first, then
// colliders); Start of new components; per-frame steps; systems; routines resume; delayed
// calls; late steps; drawing; end-of-frame destruction; scene loads and unloads.
//
// Invariants: an object is "live" (activeInHierarchy) only when its own flag, every
// parent's flag and its scene are live; template objects never are. A component's Awake
// runs once, when its object first becomes live; OnEnable/OnDisable pair up strictly.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/DrawList.h"
#include "platform/EngineSystem.h"
#include "platform/GameObject.h"
#include "platform/GameTime.h"
#include "platform/Handle.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/MomentList.h"
#include "platform/Ref.h"
#include "platform/RefRemapper.h"
#include "platform/Sanitizers.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"
#include "platform/Settings.h"
#include "platform/Trace.h"

namespace gg {

class AudioDevice;
class Camera;
class BoxCollider2D;
class EngineSystem;
class LayoutListener;
class Prefs;
class Random;
class Resources;

struct EngineConfig {
  std::filesystem::path contentDir;
  std::filesystem::path dataFolder;   // where the game writes (levels from the editor)
  std::filesystem::path prefsFile;    // empty: preferences kept in memory only
  uint64_t seed = 1;
  int screenWidth = 1080;
  int screenHeight = 1920;
  bool echoLog = true;
  std::string tracePath;              // "-" standard output, empty none; opened first
  std::string levelLink;              // a level opened from a link: played in place of the
                                      // selected one (before "dataMap"), never stored
  bool hasLevelLink = false;          // a link was given, even an empty (broken) one
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- Objects ----
  // A new object in the scene being built or the active scene, or under `parent`.
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A template: kept out of the scenes, never live; copies of it are. One made by a scene's
  // set-up belongs to that scene and goes when it unloads, so reloading a scene does not
  // pile up templates; one made at any other time lasts the run.
  GameObject* CreateTemplate(std::string name);
  // A deep copy of `original`'s tree with every component and setting. References inside
  // the tree point into the copy. With a parent the copy keeps the template's local place.
  GameObject* Instantiate(const GameObject* original, Vec3 position, float rotation, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
  // Queued; takes effect at the end of the frame, children included.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Now, for tear-down paths outside the frame (tests, scene unload).
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);
  // For the engine of a process that ends with it: its destructor then leaves the scene
  // objects to the process's end instead of taking them apart one by one (for a large board
  // that is most of the time the run takes to end). Nothing is lost by it: at tear-down no
  // callback runs anyway, component destructors only free memory, and the engine's own
  // services (trace, preferences, files being written) still close as always; the scenes'
  // "unloaded" trace events are written as before. A no-op in a sanitizer build, whose
  // leak check is to see everything freed.
  void LeaveObjectsAtExit() { leaveObjectsAtExit_ = !kAddressSanitizer; }

  GameObject* FindObject(ObjectId id) const;
  Component* FindComponent(ComponentId id) const;
  // Root objects of the loaded scenes (the kept-across-loads ones included), in order.
  std::vector<GameObject*> RootObjects() const;
  std::vector<GameObject*> RootObjects(int sceneHandle) const;
  // The first live object with that name, searching the loaded scenes depth-first.
  GameObject* Find(const std::string& name) const;
  template <class T> T* FindObjectOfType(bool includeInactive = false) const;
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // ---- Services ----
  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  Input& input() { return input_; }
  const Input& input() const { return input_; }
  SceneManager& scenes() { return scenes_; }
  Prefs& prefs() { return *prefs_; }
  Random& random() { return *random_; }
  Resources& resources() { return *resources_; }
  const Resources& resources() const { return *resources_; }
  Clock& clock() { return clock_; }
  Clipboard& clipboard() { return clipboard_; }
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  AudioDevice* audio() const { return audio_; }
  void SetAudio(AudioDevice* audio) { audio_ = audio; }
  const EngineConfig& config() const { return config_; }
  uint32_t serial() const { return serial_; }

  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }
  void SetScreenSize(int w, int h);
  // The camera tagged "MainCamera" (else the first live camera), or none.
  Camera* mainCamera() const;

  // Told of changes that can move interface boxes (see LayoutListener); none by default.
  void SetLayoutListener(LayoutListener* listener) { layoutListener_ = listener; }
  LayoutListener* layoutListener() const { return layoutListener_; }
  void NoteLayoutMove(GameObject& object);
  void NoteLayoutScale(GameObject& object);

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  const std::vector<EngineSystem*>& systems() const { return systems_; }
  // Systems the engine owns, one per type: created on first request (from `Engine&` when T
  // takes one), registered like AddSystem, destroyed with the engine after its objects.
  template <class T> T& Service();
  template <class T> T* FindService() const;

  // ---- The frame ----
  // One frame of the host: stepsPerFrame() whole game steps of `dt` each, the input given
  // to the first, the drawing point reached in the last. More steps a frame play the game
  // faster without changing what happens from one step to the next: every step is the
  // same as a frame at one step a frame.
  void Frame(const InputFrame& input, float dt);
  static constexpr int kMaxStepsPerFrame = 8;
  int stepsPerFrame() const { return stepsPerFrame_; }
  // From the next frame on; clamped to 1..kMaxStepsPerFrame.
  void SetStepsPerFrame(int steps);
  // Drawing of the current state through every system, as a player would see it.
  void BuildDrawList(DrawList& list);
  // Called inside the frame at its drawing point when set (the window backend).
  void SetDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }
  // Set when a Quit was asked for; the host loop ends.
  void Quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }

  // ---- Used by components and the platform's own pieces ----
  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const GameObject* object);
  void StopRoutinesOf(const Component* component);
  bool IsRoutineRunning(RoutineId id) const;
  size_t routineCount() const;
  void Invoke(Component* owner, const std::string& name, float delay, std::function<void()> call);
  void CancelInvoke(const Component* owner, const std::string& name);
  bool IsInvoking(const Component* owner, const std::string& name) const;
  void SetActive(GameObject* object, bool active);
  // Goes up every time an object's own active flag is switched off; caches of "these are
  // all active" stay valid while it does not move.
  uint64_t deactivationCount() const { return deactivations_; }
  void SetEnabled(Component* component, bool enabled);
  // See Component::SetUpdateWanted.
  void SetUpdateWanted(Component* component, bool wanted);
  void AttachComponent(GameObject* object, std::unique_ptr<Component> component);
  void SetParent(GameObject* child, GameObject* parent, bool worldPositionStays);
  void RegisterCamera(Camera* camera);
  void UnregisterCamera(Camera* camera);
  void RegisterCollider(BoxCollider2D* collider);
  void UnregisterCollider(BoxCollider2D* collider);
  // Scene building: set-up functions run inside a batch; objects wake when it ends.
  void BeginBatch();
  void EndBatch();
  void QueueWake(GameObject* root);
  void MoveToScene(GameObject* root, int sceneHandle);
  void DestroySceneObjects(int sceneHandle);

 private:
  struct ObjectSlot { std::unique_ptr<GameObject> object; uint32_t generation = 1; };
  struct ComponentSlot { Component* component = nullptr; uint32_t generation = 1; };
  struct RoutineSlot {
    Routine::Handle handle{};
    ComponentId owner{};
    ObjectId object{};
    uint32_t generation = 1;
    bool running = false;
    bool stopRequested = false;
    bool inUse = false;
    // The routines of the same object, linked through their slots (0 ends the list; the
    // object holds the first), so stopping an object's routines visits only its own.
    uint32_t prevOfObject = 0, nextOfObject = 0;
  };
  struct Invocation { ComponentId owner; std::string name; double due; uint64_t seq; std::function<void()> call; };

  ObjectId AllocateObject(std::unique_ptr<GameObject> object);
  ComponentId AllocateComponent(Component* component);
  // `goingParent`: the parent being destroyed in the same walk, if any.
  void FreeObject(GameObject* object, const GameObject* goingParent = nullptr);
  void AddRoot(GameObject* object);
  void RemoveRoot(GameObject* object);
  void RefreshHierarchy(GameObject* object);
  void RefreshHierarchy(GameObject* object, bool parentLive);
  void Wake(GameObject* root);
  void Sleep(GameObject* root);
  // One object of a Wake or Sleep: its components woken (it is live) / put to sleep (it is
  // not), its routines stopped.
  void WakeComponents(GameObject* object);
  void SleepComponents(GameObject* object);
  void WakeComponent(Component* c);
  // Lists a live component in every moment it may still need (see MomentList).
  void JoinMoments(Component* c);
  void SleepComponent(Component* c);
  void DestroyTree(GameObject* object, const GameObject* goingParent = nullptr);
  void FlushDestroyed();
  // Tells the layout listener that `object` changed, when it is a layout element.
  void NoteLayoutChange(GameObject* object);
  void StepRoutine(uint32_t index);
  // Frees a routine's slot (its coroutine already destroyed) and unlinks it from its object.
  void FreeRoutine(uint32_t index);
  // Stops `object`'s routines, only those of `owner` when given.
  void StopObjectRoutines(const GameObject* object, const ComponentId* owner);
  bool RoutineReady(const RoutineSlot& slot) const;
  void ResumeRoutines(bool fixedOnly);
  void RunInvokes();
  void PointerNotices();
  void Step(const InputFrame& input, float dt, bool draw);
  template <class Call>
  void RunMoment(MomentList& list, uint64_t limit, std::uint8_t unusedBit, std::uint8_t listedBit, Call&& call);
  GameObject* CopyTree(const GameObject* original, GameObject* parent, RefRemapper& map,
                       std::vector<Component*>& clones);
  GameObject* CopyOf(const GameObject* original, GameObject* parent, const Vec3* position, float rotation);
  template <class F> void ForEachLoadedRoot(F&& f) const;

  EngineConfig config_;
  GameTime time_;
  Input input_;
  Clock clock_;
  Clipboard clipboard_;
  Settings settings_;
  Trace trace_;
  Log log_{&trace_};
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<Resources> resources_;
  SceneManager scenes_{this};
  AudioDevice* audio_ = nullptr;
  int screenW_, screenH_;

  std::vector<ObjectSlot> objects_;
  std::vector<uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<uint32_t> freeComponents_;
  // Roots of every scene handle (templates and kept-across-loads included), in order. A
  // removed root leaves an empty id until more than half are empty, so removal is constant
  // time and the order kept; GameObject::rootPlace_ is a root's place + 1.
  struct RootList {
    int scene;
    std::vector<ObjectId> ids;
    size_t empty = 0;
  };
  std::vector<RootList> roots_;
  // The per-frame moments' components, each in attach order: live ones not started yet,
  // and live ones whose class may use FixedUpdate / Update / LateUpdate (a default that ran
  // drops the component from that list). A pass drops what it finds not live or gone.
  MomentList startList_, fixedList_, updateList_, lateList_;
  uint64_t nextOrder_ = 1;  // the next attached component's place in the moments' order
  // Whether the interface blocked the pointer on the last frame (the colliders are tested
  // again when that changes).
  bool lastBlocked_ = false;
  std::vector<ObjectId> destroyQueue_;
  std::vector<ComponentId> destroyComponentQueue_;
  std::vector<RoutineSlot> routines_;
  std::vector<uint32_t> freeRoutines_;
  std::vector<uint32_t> routineOrder_;
  std::vector<uint32_t> routineScratch_, generationScratch_;  // lent to ResumeRoutines
  std::vector<uint32_t> stopScratch_;                         // lent to StopObjectRoutines
  std::vector<ObjectId> wakeObjects_;  // lent to Wake and Sleep, see there
  // Lent to CopyOf while no copy is being made (see there).
  RefRemapper copyMap_;
  std::vector<Component*> copyClones_;  // the copy's components, for RemapRefs
  int copyingNow_ = 0;
  std::vector<Invocation> invocations_;
  uint64_t invokeSeq_ = 0;
  // Live colliders in the order they went live; a removed one leaves an empty id until
  // more than half are empty, so removal is constant time and the order (which decides
  // between equal depths) is kept. colliderPos_[component index] is its place + 1.
  std::vector<ComponentId> colliders_;
  std::vector<size_t> colliderPos_;
  size_t deadColliders_ = 0;
  std::vector<ComponentId> cameras_;  // live cameras, in the order they went live
  ComponentId hovered_{}, pressed_{};
  std::vector<EngineSystem*> systems_;
  LayoutListener* layoutListener_ = nullptr;
  std::vector<std::unique_ptr<EngineSystem>> services_;
  std::function<void()> drawHook_;
  int stepsPerFrame_ = 1;
  double fixedAccumulator_ = 0;
  int batchDepth_ = 0;
  std::vector<ObjectId> batchRoots_;
  bool quit_ = false;
  bool tearingDown_ = false;
  bool leaveObjectsAtExit_ = false;
  uint32_t serial_ = 0;
  uint64_t deactivations_ = 0;
};

template <class F>
void Engine::ForEachLoadedRoot(F&& f) const {
  for (const RootList& roots : roots_) {
    if (!scenes_.IsLive(roots.scene)) continue;
    for (ObjectId id : roots.ids)
      if (GameObject* o = FindObject(id)) f(o);
  }
}

template <class T>
T* Engine::FindService() const {
  for (const auto& s : services_)
    if (auto* t = dynamic_cast<T*>(s.get())) return t;
  return nullptr;
}

template <class T>
T& Engine::Service() {
  if (T* found = FindService<T>()) return *found;
  std::unique_ptr<T> made;
  if constexpr (std::is_constructible_v<T, Engine&>) made = std::make_unique<T>(*this);
  else made = std::make_unique<T>();
  T* raw = made.get();
  services_.push_back(std::move(made));
  AddSystem(raw);
  return *raw;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  T* found = nullptr;
  ForEachLoadedRoot([&](GameObject* root) {
    if (!found) found = root->GetComponentInChildren<T>(includeInactive);
  });
  return found;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  ForEachLoadedRoot([&](GameObject* root) {
    for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  });
  return out;
}

}  // namespace gg
