// The engine's object model, lifecycle, routines and frame.
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/AudioDevice.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/EngineSystem.h"
#include "platform/LayoutListener.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RefRemapper.h"
#include "platform/Resources.h"

namespace gg {

// Live engines by serial number; a slot is cleared when its engine goes, so references
// into a finished engine read as absent. Serial 0 means none. Main thread only.
static std::vector<Engine*>& EngineSerials() {
  static std::vector<Engine*> serials{nullptr};
  return serials;
}

Engine* EngineFromSerial(uint32_t serial) {
  auto& s = EngineSerials();
  return serial < s.size() ? s[serial] : nullptr;
}

uint32_t SerialOf(const Engine* engine) { return engine ? engine->serial() : 0; }

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), screenW_(config_.screenWidth), screenH_(config_.screenHeight) {
  serial_ = uint32_t(EngineSerials().size());
  EngineSerials().push_back(this);
  objects_.resize(1);      // index 0 is never used: a default handle is empty
  components_.resize(1);
  routines_.resize(1);
  // Room for the routines a battle runs at once (every walk of every direction, each
  // effect's timer), so these lists do not grow a step at a time during play.
  constexpr size_t kRoutineRoom = 256;
  routines_.reserve(kRoutineRoom);
  routineOrder_.reserve(kRoutineRoom);
  routineScratch_.reserve(kRoutineRoom);
  generationScratch_.reserve(kRoutineRoom);
  trace_.SetClock([this] { return time_.time; }, [this] { return time_.frameCount; });
  log_.SetEcho(config_.echoLog);
  std::string traceError;
  if (!trace_.Open(config_.tracePath, &traceError)) log_.Error(traceError);
  if (config_.prefsFile.empty()) {
    prefs_ = std::make_unique<Prefs>();
  } else {
    prefs_ = std::make_unique<Prefs>(config_.prefsFile, [this](const std::string& m) { log_.Error(m); });
  }
  prefs_->SetWriteSink([this](const std::string& key, const nlohmann::json& value) {
    trace_.Emit("prefs", {{"key", key}, {"value", value}});
  });
  random_ = std::make_unique<Random>(config_.seed);
  resources_ = std::make_unique<Resources>(config_.contentDir, config_.dataFolder);
}

Engine::~Engine() {
  tearingDown_ = true;
  EngineSerials()[serial_] = nullptr;
  scenes_.UnloadAllNow();
  for (size_t r = 0; r < roots_.size() && !leaveObjectsAtExit_; ++r)
    for (ObjectId id : std::vector<ObjectId>(roots_[r].ids))
      if (GameObject* o = FindObject(id)) DestroyTree(o);
  for (uint32_t i = 1; i < routines_.size(); ++i)
    if (routines_[i].inUse && routines_[i].handle) routines_[i].handle.destroy();
  // Left to the process's end: the slots let go of what they own, or the slot table's own
  // destruction would take every object apart after all.
  if (leaveObjectsAtExit_)
    for (ObjectSlot& slot : objects_) (void)slot.object.release();
}

// ---- Slots ----

ObjectId Engine::AllocateObject(std::unique_ptr<GameObject> object) {
  uint32_t index;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = uint32_t(objects_.size());
    objects_.emplace_back();
  }
  ObjectSlot& slot = objects_[index];
  slot.object = std::move(object);
  ObjectId id{index, slot.generation};
  slot.object->id_ = id;
  return id;
}

ComponentId Engine::AllocateComponent(Component* component) {
  uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = uint32_t(components_.size());
    components_.emplace_back();
  }
  components_[index].component = component;
  return {index, components_[index].generation};
}

GameObject* Engine::FindObject(ObjectId id) const {
  if (id.index == 0 || id.index >= objects_.size()) return nullptr;
  const ObjectSlot& slot = objects_[id.index];
  return slot.generation == id.generation ? slot.object.get() : nullptr;
}

Component* Engine::FindComponent(ComponentId id) const {
  if (id.index == 0 || id.index >= components_.size()) return nullptr;
  const ComponentSlot& slot = components_[id.index];
  return slot.generation == id.generation ? slot.component : nullptr;
}

// ---- Roots ----

void Engine::AddRoot(GameObject* object) {
  for (RootList& roots : roots_) {
    if (roots.scene == object->scene_) {
      roots.ids.push_back(object->id());
      object->rootPlace_ = roots.ids.size();
      return;
    }
  }
  roots_.push_back({object->scene_, {object->id()}});
  object->rootPlace_ = 1;
}

void Engine::RemoveRoot(GameObject* object) {
  const size_t place = std::exchange(object->rootPlace_, 0);
  for (RootList& roots : roots_) {
    if (roots.scene != object->scene_) continue;
    size_t at = place - 1;
    if (place == 0 || place > roots.ids.size() || !(roots.ids[at] == object->id())) {
      // Not where its place says (never expected): looked for, so no stale root is left.
      auto it = std::find(roots.ids.begin(), roots.ids.end(), object->id());
      if (it == roots.ids.end()) return;
      at = size_t(it - roots.ids.begin());
    }
    roots.ids[at] = ObjectId{};
    if (++roots.empty * 2 <= roots.ids.size()) return;
    std::erase(roots.ids, ObjectId{});
    roots.empty = 0;
    for (size_t i = 0; i < roots.ids.size(); ++i)
      if (GameObject* o = FindObject(roots.ids[i])) o->rootPlace_ = i + 1;
    return;
  }
}

std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> out;
  ForEachLoadedRoot([&](GameObject* o) { out.push_back(o); });
  return out;
}

std::vector<GameObject*> Engine::RootObjects(int sceneHandle) const {
  std::vector<GameObject*> out;
  for (const RootList& roots : roots_)
    if (roots.scene == sceneHandle)
      for (ObjectId id : roots.ids)
        if (GameObject* o = FindObject(id)) out.push_back(o);
  return out;
}

GameObject* Engine::Find(const std::string& name) const {
  GameObject* found = nullptr;
  ForEachLoadedRoot([&](GameObject* root) {
    root->ForEachInTree([&](GameObject* o) {
      if (!found && o->activeInHierarchy() && o->name() == name) found = o;
    }, false);
  });
  return found;
}

// ---- Creation ----

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
  ObjectId id = AllocateObject(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* o = FindObject(id);
  if (parent) {
    NoteLayoutChange(parent);
    o->scene_ = parent->scene_;
    o->parent_ = parent->id();
    parent->children_.push_back(id);
  } else {
    o->scene_ = scenes_.targetScene();
    if (o->scene_ == 0) o->scene_ = SceneManager::kDontDestroy;  // nothing loaded yet
    AddRoot(o);
  }
  RefreshHierarchy(o);
  return o;
}

GameObject* Engine::CreateTemplate(std::string name) {
  ObjectId id = AllocateObject(std::make_unique<GameObject>(this, std::move(name)));
  GameObject* o = FindObject(id);
  o->scene_ = SceneManager::kTemplates;
  o->templateOwner_ = scenes_.buildingScene();
  AddRoot(o);
  return o;
}

void Engine::AttachComponent(GameObject* object, std::unique_ptr<Component> component) {
  Component* c = component.release();
  c->object_ = object;
  c->engine_ = this;
  c->id_ = AllocateComponent(c);
  c->order_ = nextOrder_++;
  c->unused_ |= c->DefaultMoments();
  object->components_.emplace_back(c);
  if (layoutListener_) layoutListener_->ComponentAttached(*object, *c);
  if (batchDepth_ == 0 && object->activeInHierarchy_) WakeComponent(c);
}

GameObject* Engine::CopyTree(const GameObject* original, GameObject* parent, RefRemapper& map,
                             std::vector<Component*>& clones) {
  GameObject* copy = CreateObject(original->name_, parent);
  copy->tag_ = original->tag_;
  copy->layer_ = original->layer_;
  copy->activeSelf_ = original->activeSelf_;
  copy->transform_.localPosition_ = original->transform_.localPosition_;
  copy->transform_.localRotation_ = original->transform_.localRotation_;
  copy->transform_.localScale_ = original->transform_.localScale_;
  // A new object has no children yet: its own flag and its parent's (or scene's) decide.
  GameObject* p = copy->parent();
  copy->activeInHierarchy_ = copy->activeSelf_ && (p ? p->activeInHierarchy_ : scenes_.IsLive(copy->scene_));
  map.AddObject(original->id(), copy->id());
  copy->components_.reserve(original->components_.size());
  copy->children_.reserve(original->children_.size());
  for (const auto& c : original->components_) {
    Component* clone = c->Clone();
    clone->enabled_ = c->enabled_;
    AttachComponent(copy, std::unique_ptr<Component>(clone));
    map.AddComponent(c->id(), clone->id());
    clones.push_back(clone);
  }
  // By index up to the count at the start: a copy made under the original itself grows its
  // child list meanwhile.
  for (size_t i = 0, n = original->children_.size(); i < n; ++i)
    if (const GameObject* child = FindObject(original->children_[i])) CopyTree(child, copy, map, clones);
  return copy;
}

GameObject* Engine::Instantiate(const GameObject* original, Vec3 position, float rotation, GameObject* parent) {
  return CopyOf(original, parent, &position, rotation);
}

GameObject* Engine::Instantiate(const GameObject* original, GameObject* parent) {
  return CopyOf(original, parent, nullptr, 0);
}

GameObject* Engine::CopyOf(const GameObject* original, GameObject* parent, const Vec3* position, float rotation) {
  if (!original) return nullptr;
  BeginBatch();
  // The map and clone list are kept from copy to copy; a copy started while one is being made
  // gets lists of its own. (Awake and OnEnable run at EndBatch, after the lists are handed back.)
  RefRemapper map;
  std::vector<Component*> clones;
  if (!copyingNow_) {
    map = std::move(copyMap_);
    clones = std::move(copyClones_);
  }
  ++copyingNow_;
  map.Clear();
  clones.clear();
  GameObject* copy = CopyTree(original, parent, map, clones);
  if (position) {
    copy->transform()->SetPosition(*position);
    copy->transform()->SetRotation(rotation);
  }
  for (Component* clone : clones) clone->RemapRefs(map);
  const ObjectId id = copy->id();
  batchRoots_.push_back(id);
  --copyingNow_;
  if (!copyingNow_) {
    copyMap_ = std::move(map);
    copyClones_ = std::move(clones);
  }
  EndBatch();
  return FindObject(id) ? copy : nullptr;
}

void Engine::BeginBatch() { ++batchDepth_; }

void Engine::QueueWake(GameObject* root) { batchRoots_.push_back(root->id()); }

void Engine::EndBatch() {
  if (--batchDepth_ > 0) return;
  std::vector<ObjectId> roots;
  roots.swap(batchRoots_);
  for (ObjectId id : roots)
    if (GameObject* o = FindObject(id)) Wake(o);
}

// ---- Activation ----

void Engine::RefreshHierarchy(GameObject* object) {
  GameObject* p = object->parent();
  RefreshHierarchy(object, p ? p->activeInHierarchy_ : scenes_.IsLive(object->scene_));
}

void Engine::RefreshHierarchy(GameObject* object, bool parentLive) {
  object->activeInHierarchy_ = object->activeSelf_ && parentLive;
  // No callbacks run here, so the child list holds still: walked in place, no copy. A child
  // switched off by its own flag already reads as not live, and so does everything under it
  // (that is what this keeps true): it is left as it is.
  for (ObjectId id : object->children_)
    if (GameObject* child = FindObject(id); child && (child->activeSelf_ || child->activeInHierarchy_))
      RefreshHierarchy(child, object->activeInHierarchy_);
}

void Engine::WakeComponent(Component* c) {
  ComponentId id = c->id();
  GameObject* o = c->object_;
  if (!o->activeInHierarchy_) return;
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    if (FindComponent(id) != c || !o->activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->live_) {
    c->live_ = true;
    ++o->liveComponents_;
    JoinMoments(c);
    c->OnEnable();
  }
}

void Engine::JoinMoments(Component* c) {
  auto join = [&](MomentList& list, std::uint8_t bit, bool wanted) {
    if (!wanted || (c->listed_ & bit)) return;
    c->listed_ |= bit;
    list.Join(c->id_, c->order_);
  };
  join(startList_, Component::kListedStart, !c->started_ && !(c->unused_ & Component::kNoStart));
  join(fixedList_, Component::kListedFixed, !(c->unused_ & Component::kNoFixedUpdate));
  join(updateList_, Component::kListedUpdate, !(c->unused_ & Component::kNoUpdate));
  join(lateList_, Component::kListedLate, !(c->unused_ & Component::kNoLateUpdate));
}

void Engine::SetUpdateWanted(Component* c, bool wanted) {
  if (wanted == !(c->unused_ & Component::kNoUpdate)) return;
  if (wanted && (c->unused_ & Component::kNoStart)) return;  // its class has no Update
  if (!wanted) {
    c->unused_ |= Component::kNoUpdate;  // the next pass drops it
    return;
  }
  c->unused_ &= std::uint8_t(~Component::kNoUpdate);
  if (c->live_) JoinMoments(c);
}

void Engine::SleepComponent(Component* c) {
  if (!c->live_) return;
  c->live_ = false;
  --c->object_->liveComponents_;
  c->OnDisable();
}

// Wake and Sleep of a tree collect its ids onto the end of wakeObjects_ and take them off
// again when done, so a wake inside a wake (an Awake that activates objects) stacks its
// ids above the outer call's, and the storage is kept from frame to frame. Entries are read
// by index: a nested call may move the storage.
void Engine::Wake(GameObject* root) {
  // A childless object (a pooled tile) is woken directly, without collecting the tree.
  if (root->children_.empty()) {
    if (root->activeInHierarchy_) WakeComponents(root);
    return;
  }
  // Collected first: Awake and OnEnable may create, move or destroy objects.
  const size_t objectsFrom = wakeObjects_.size();
  root->ForEachInTree([&](GameObject* o) { wakeObjects_.push_back(o->id()); }, false);
  const size_t objectsTo = wakeObjects_.size();
  for (size_t i = objectsFrom; i < objectsTo; ++i)
    if (GameObject* o = FindObject(wakeObjects_[i]); o && o->activeInHierarchy_) WakeComponents(o);
  wakeObjects_.resize(objectsFrom);
}

void Engine::WakeComponents(GameObject* o) {
  // Awake and OnEnable may attach components (appended, and woken by their attaching) or
  // destroy the object, but none leaves the list before the end-of-frame flush: while the
  // object stands, its list is walked in place up to the count it had, with no lookups.
  const ObjectId id = o->id();
  for (size_t k = 0, n = o->components_.size(); k < n; ++k) {
    if (FindObject(id) != o) return;
    WakeComponent(o->components_[k].get());
  }
}

void Engine::Sleep(GameObject* root) {
  if (root->children_.empty()) return SleepComponents(root);
  const size_t objectsFrom = wakeObjects_.size();
  root->ForEachInTree([&](GameObject* o) { wakeObjects_.push_back(o->id()); }, true);
  const size_t objectsTo = wakeObjects_.size();
  for (size_t i = objectsFrom; i < objectsTo; ++i)
    if (GameObject* o = FindObject(wakeObjects_[i])) SleepComponents(o);
  wakeObjects_.resize(objectsFrom);
}

void Engine::SleepComponents(GameObject* o) {
  if (o->activeInHierarchy_) return;
  StopRoutinesOf(o);
  // An object with no live component has nothing to put to sleep: its components are not
  // even looked at (a switched-off overlay under a pooled tile costs nothing here).
  // OnDisable may add components (appended) but removes none before the end-of-frame
  // flush, so the list is walked by index without a copy.
  for (size_t k = 0; k < o->components_.size() && o->liveComponents_ > 0; ++k)
    SleepComponent(o->components_[k].get());
}

void Engine::SetActive(GameObject* object, bool active) {
  if (object->activeSelf_ == active) return;
  NoteLayoutChange(object);
  object->activeSelf_ = active;
  if (!active) ++deactivations_;
  bool was = object->activeInHierarchy_;
  RefreshHierarchy(object);
  if (batchDepth_ > 0) return;
  if (!was && object->activeInHierarchy_) Wake(object);
  else if (was && !object->activeInHierarchy_) Sleep(object);
}

void Engine::SetEnabled(Component* c, bool enabled) {
  if (c->enabled_ == enabled) return;
  NoteLayoutChange(c->object_);
  c->enabled_ = enabled;
  if (batchDepth_ > 0 || !c->object_->activeInHierarchy_) return;
  if (enabled) WakeComponent(c);
  else SleepComponent(c);
}

void Engine::SetParent(GameObject* child, GameObject* parent, bool worldPositionStays) {
  if (child->parent() == parent) return;
  for (GameObject* p = parent; p; p = p->parent())
    if (p == child) return;  // would make a cycle
  Vec3 pos = child->transform_.position();
  float rot = child->transform_.rotation();
  bool was = child->activeInHierarchy_;
  NoteLayoutChange(child);
  if (GameObject* old = child->parent()) {
    NoteLayoutChange(old);
    auto& list = old->children_;
    list.erase(std::remove(list.begin(), list.end(), child->id()), list.end());
  } else {
    RemoveRoot(child);
  }
  if (parent) {
    child->parent_ = parent->id();
    parent->children_.push_back(child->id());
    int scene = parent->scene_;
    child->ForEachInTree([&](GameObject* o) { o->scene_ = scene; });
  } else {
    child->parent_ = {};
    AddRoot(child);
  }
  if (worldPositionStays) {
    child->transform_.SetPosition(pos);
    child->transform_.SetRotation(rot);
  }
  RefreshHierarchy(child);
  NoteLayoutChange(child);
  if (batchDepth_ > 0) return;
  if (!was && child->activeInHierarchy_) Wake(child);
  else if (was && !child->activeInHierarchy_) Sleep(child);
}

void Engine::MoveToScene(GameObject* root, int sceneHandle) {
  if (root->parent()) root = root->parent();
  while (root->parent()) root = root->parent();
  if (root->scene_ == sceneHandle) return;
  NoteLayoutChange(root);
  RemoveRoot(root);
  root->ForEachInTree([&](GameObject* o) { o->scene_ = sceneHandle; });
  AddRoot(root);
  RefreshHierarchy(root);
}

void Engine::DontDestroyOnLoad(GameObject* object) { MoveToScene(object, SceneManager::kDontDestroy); }

// ---- Destruction ----

void Engine::Destroy(GameObject* object) {
  if (!object || object->destroyQueued_) return;
  object->destroyQueued_ = true;
  destroyQueue_.push_back(object->id());
}

void Engine::Destroy(Component* component) {
  if (component) destroyComponentQueue_.push_back(component->id());
}

void Engine::DestroyImmediate(GameObject* object) {
  if (object) DestroyTree(object);
}

void Engine::DestroyTree(GameObject* object, const GameObject* goingParent) {
  ObjectId id = object->id();
  if (!tearingDown_ && !goingParent) NoteLayoutChange(object);
  // Leaving the hierarchy first: OnDisable for what was live, routines stopped.
  if (object->activeInHierarchy_ && !tearingDown_) {
    object->activeSelf_ = false;
    RefreshHierarchy(object);
    Sleep(object);
  }
  object = FindObject(id);
  if (!object) return;
  for (GameObject* child : object->children()) DestroyTree(child, object);
  object = FindObject(id);
  if (!object) return;
  if (!tearingDown_) {
    std::vector<ComponentId> comps;
    for (auto& c : object->components_) comps.push_back(c->id());
    for (ComponentId cid : comps) {
      Component* c = FindComponent(cid);
      if (c && c->awoken_) c->OnDestroy();
    }
  }
  object = FindObject(id);
  if (!object) return;
  FreeObject(object, goingParent);
}

void Engine::FreeObject(GameObject* object, const GameObject* goingParent) {
  StopRoutinesOf(object);
  if (GameObject* p = object->parent()) {
    // A parent freed in the same walk drops its whole list; erasing each child from it
    // would make clearing a large parent quadratic. Its stale ids read as absent meanwhile.
    if (p != goingParent) {
      auto& list = p->children_;
      list.erase(std::remove(list.begin(), list.end(), object->id()), list.end());
    }
  } else {
    RemoveRoot(object);
  }
  for (auto& c : object->components_) {
    ComponentSlot& slot = components_[c->id().index];
    slot.component = nullptr;
    ++slot.generation;
    freeComponents_.push_back(c->id().index);
    if (c->invokes_)
      std::erase_if(invocations_, [&](const Invocation& v) { return v.owner == c->id(); });
  }
  uint32_t index = object->id().index;
  std::unique_ptr<GameObject> owned = std::move(objects_[index].object);
  ++objects_[index].generation;
  freeObjects_.push_back(index);
  // `owned` goes here, after its slot already reads as empty.
}

void Engine::FlushDestroyed() {
  // Destroy calls made by OnDestroy are honoured in the same flush.
  while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
    std::vector<ComponentId> comps;
    comps.swap(destroyComponentQueue_);
    for (ComponentId cid : comps) {
      Component* c = FindComponent(cid);
      if (!c) continue;
      SleepComponent(c);
      if (c->awoken_) c->OnDestroy();
      if (FindComponent(cid) != c) continue;
      StopRoutinesOf(c);
      GameObject* o = c->object_;
      NoteLayoutChange(o);
      components_[cid.index].component = nullptr;
      ++components_[cid.index].generation;
      freeComponents_.push_back(cid.index);
      auto& list = o->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }), list.end());
    }
    std::vector<ObjectId> objs;
    objs.swap(destroyQueue_);
    for (ObjectId id : objs)
      if (GameObject* o = FindObject(id)) DestroyTree(o);
  }
}

void Engine::DestroySceneObjects(int sceneHandle) {
  if (tearingDown_ && leaveObjectsAtExit_) return;
  for (GameObject* root : RootObjects(sceneHandle)) DestroyTree(root);
  for (GameObject* tpl : RootObjects(SceneManager::kTemplates))
    if (tpl->templateOwner_ == sceneHandle) DestroyTree(tpl);
  std::erase_if(roots_, [&](const RootList& roots) { return roots.scene == sceneHandle; });
}

// ---- Routines ----

RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
  if (!routine) return {};
  if (!owner || !owner->object_ || !owner->object_->activeInHierarchy_) {
    log_.Error(std::string("Coroutine couldn't be started because the the game object '") +
               (owner && owner->object_ ? owner->object_->name() : "?") + "' is inactive!");
    return {};
  }
  uint32_t index;
  if (!freeRoutines_.empty()) {
    index = freeRoutines_.back();
    freeRoutines_.pop_back();
  } else {
    index = uint32_t(routines_.size());
    routines_.emplace_back();
  }
  RoutineSlot& slot = routines_[index];
  slot.handle = routine.Release();
  slot.owner = owner->id();
  slot.object = owner->object_->id();
  slot.running = false;
  slot.stopRequested = false;
  slot.inUse = true;
  GameObject* object = owner->object_;
  slot.prevOfObject = 0;
  slot.nextOfObject = object->firstRoutine_;
  if (object->firstRoutine_) routines_[object->firstRoutine_].prevOfObject = index;
  object->firstRoutine_ = index;
  RoutineId id{index, slot.generation};
  routineOrder_.push_back(index);
  StepRoutine(index);
  return id;
}

void Engine::StepRoutine(uint32_t index) {
  Routine::Handle h = routines_[index].handle;
  routines_[index].running = true;
  h.promise().wait = {};
  h.resume();
  // `routines_` may have grown while the routine ran; index again.
  RoutineSlot& slot = routines_[index];
  slot.running = false;
  if (h.done() || slot.stopRequested) {
    if (h.promise().error) {
      try {
        std::rethrow_exception(h.promise().error);
      } catch (const std::exception& e) {
        log_.Error(std::string("routine failed: ") + e.what());
      } catch (...) {
        log_.Error("routine failed");
      }
    }
    h.destroy();
    FreeRoutine(index);
    return;
  }
  RoutineWait& w = h.promise().wait;
  if (w.kind == WaitKind::Seconds) w.until += time_.time;
  else if (w.kind == WaitKind::Frame) w.frame = time_.frameCount;
  else if (w.kind == WaitKind::Fixed) w.frame = time_.fixedStepCount;
}

bool Engine::RoutineReady(const RoutineSlot& slot) const {
  const RoutineWait& w = slot.handle.promise().wait;
  switch (w.kind) {
    case WaitKind::None: return true;
    case WaitKind::Seconds: return time_.time >= w.until - 1e-9;
    case WaitKind::Frame: return time_.frameCount > w.frame;
    case WaitKind::Until: return !w.condition || w.condition();
    case WaitKind::Fixed: return time_.fixedStepCount > w.frame;
    case WaitKind::Routine: return !IsRoutineRunning(w.other);
  }
  return true;
}

void Engine::ResumeRoutines(bool fixedOnly) {
  // Routines started while resuming wait for the next pass. The lists are borrowed from
  // members (a nested pass would get lists of its own), so a frame makes none.
  std::vector<uint32_t> order, generations;
  order.swap(routineScratch_);
  generations.swap(generationScratch_);
  order.assign(routineOrder_.begin(), routineOrder_.end());
  generations.clear();
  for (uint32_t i : order) generations.push_back(routines_[i].generation);
  for (size_t k = 0; k < order.size(); ++k) {
    uint32_t i = order[k];
    RoutineSlot& slot = routines_[i];
    if (!slot.inUse || slot.generation != generations[k] || slot.running) continue;
    bool isFixed = slot.handle.promise().wait.kind == WaitKind::Fixed;
    if (fixedOnly != isFixed) continue;
    if (RoutineReady(slot)) StepRoutine(i);
  }
  routineOrder_.erase(std::remove_if(routineOrder_.begin(), routineOrder_.end(),
                                     [&](uint32_t i) { return !routines_[i].inUse; }),
                      routineOrder_.end());
  order.swap(routineScratch_);
  generations.swap(generationScratch_);
}

void Engine::StopRoutine(RoutineId id) {
  if (!IsRoutineRunning(id)) return;
  RoutineSlot& slot = routines_[id.index];
  if (slot.running) {
    slot.stopRequested = true;  // finished when it next suspends
    return;
  }
  slot.handle.destroy();
  FreeRoutine(id.index);
}

void Engine::FreeRoutine(uint32_t index) {
  RoutineSlot& slot = routines_[index];
  if (slot.prevOfObject) routines_[slot.prevOfObject].nextOfObject = slot.nextOfObject;
  else if (GameObject* o = FindObject(slot.object); o && o->firstRoutine_ == index) o->firstRoutine_ = slot.nextOfObject;
  if (slot.nextOfObject) routines_[slot.nextOfObject].prevOfObject = slot.prevOfObject;
  slot.prevOfObject = slot.nextOfObject = 0;
  slot.handle = {};
  slot.inUse = false;
  ++slot.generation;
  freeRoutines_.push_back(index);
}

bool Engine::IsRoutineRunning(RoutineId id) const {
  return id.index != 0 && id.index < routines_.size() && routines_[id.index].inUse &&
         routines_[id.index].generation == id.generation;
}

size_t Engine::routineCount() const {
  size_t n = 0;
  for (size_t i = 1; i < routines_.size(); ++i) n += routines_[i].inUse;
  return n;
}

void Engine::StopObjectRoutines(const GameObject* object, const ComponentId* owner) {
  if (!object || !object->firstRoutine_) return;
  // Collected first, onto the end of a kept list (a nested stop stacks above), and stopped
  // in slot order: the order stopping them always had.
  const size_t from = stopScratch_.size();
  for (uint32_t i = object->firstRoutine_; i; i = routines_[i].nextOfObject)
    if (!owner || routines_[i].owner == *owner) stopScratch_.push_back(i);
  std::sort(stopScratch_.begin() + std::ptrdiff_t(from), stopScratch_.end());
  const ObjectId id = object->id();
  for (size_t k = from; k < stopScratch_.size(); ++k) {
    const uint32_t i = stopScratch_[k];
    if (routines_[i].inUse && routines_[i].object == id && (!owner || routines_[i].owner == *owner))
      StopRoutine({i, routines_[i].generation});
  }
  stopScratch_.resize(from);
}

void Engine::StopRoutinesOf(const GameObject* object) { StopObjectRoutines(object, nullptr); }

void Engine::StopRoutinesOf(const Component* component) {
  const ComponentId owner = component->id();
  StopObjectRoutines(component->object_, &owner);
}

// ---- Delayed calls ----

void Engine::Invoke(Component* owner, const std::string& name, float delay, std::function<void()> call) {
  ++owner->invokes_;
  invocations_.push_back({owner->id(), name, time_.time + std::max(0.0f, delay), invokeSeq_++, std::move(call)});
}

void Engine::CancelInvoke(const Component* owner, const std::string& name) {
  if (!owner->invokes_) return;
  const size_t dropped = std::erase_if(invocations_, [&](const Invocation& v) { return v.owner == owner->id() && v.name == name; });
  const_cast<Component*>(owner)->invokes_ -= uint32_t(dropped);
}

bool Engine::IsInvoking(const Component* owner, const std::string& name) const {
  if (!owner->invokes_) return false;
  return std::any_of(invocations_.begin(), invocations_.end(),
                     [&](const Invocation& v) { return v.owner == owner->id() && v.name == name; });
}

void Engine::RunInvokes() {
  std::vector<Invocation> due;
  for (auto it = invocations_.begin(); it != invocations_.end();) {
    if (it->due <= time_.time + 1e-9) {
      if (Component* owner = FindComponent(it->owner)) --owner->invokes_;
      due.push_back(std::move(*it));
      it = invocations_.erase(it);
    } else {
      ++it;
    }
  }
  std::sort(due.begin(), due.end(), [](const Invocation& a, const Invocation& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  for (auto& v : due)
    if (FindComponent(v.owner) && v.call) v.call();
}

// ---- Colliders and pointer ----

void Engine::RegisterCollider(BoxCollider2D* collider) {
  const ComponentId id = collider->id();
  if (colliderPos_.size() <= id.index) colliderPos_.resize(id.index + 1, 0);
  if (colliderPos_[id.index] != 0) return;  // already registered
  colliders_.push_back(id);
  colliderPos_[id.index] = colliders_.size();
}

void Engine::UnregisterCollider(BoxCollider2D* collider) {
  const ComponentId id = collider->id();
  if (id.index >= colliderPos_.size() || colliderPos_[id.index] == 0) return;
  colliders_[colliderPos_[id.index] - 1] = ComponentId{};
  colliderPos_[id.index] = 0;
  if (++deadColliders_ * 2 <= colliders_.size()) return;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), ComponentId{}), colliders_.end());
  deadColliders_ = 0;
  for (size_t i = 0; i < colliders_.size(); ++i) colliderPos_[colliders_[i].index] = i + 1;
}

static void SendToObject(Engine& engine, ComponentId colliderId, void (Component::*notice)()) {
  Component* collider = engine.FindComponent(colliderId);
  if (!collider) return;
  GameObject* o = collider->gameObject();
  std::vector<ComponentId> ids;
  for (auto& c : o->components()) ids.push_back(c->id());
  for (ComponentId id : ids)
    if (Component* c = engine.FindComponent(id); c && c->isActiveAndEnabled()) (c->*notice)();
}

void Engine::PointerNotices() {
  bool blocked = false;
  // Systems are walked by index (installed once; one added meanwhile is called too).
  for (size_t i = 0; i < systems_.size(); ++i) blocked = systems_[i]->HandlePointer(*this) || blocked;

  // The colliders are tested again only on pointer input (Input::pointerChanged), when the
  // interface starts or stops blocking the pointer, or when what was under it stops being
  // live: a frame without pointer input costs nothing here however many colliders the board has.
  const Vec2 pointer = input_.pointerPosition();
  bool test = input_.pointerChanged() || blocked != lastBlocked_;
  lastBlocked_ = blocked;
  ComponentId under{};
  if (!test) {
    auto* c = static_cast<BoxCollider2D*>(FindComponent(hovered_));
    if (c && c->isActiveAndEnabled()) under = hovered_;
    else test = static_cast<bool>(hovered_);  // what was under the pointer went away
  }
  Camera* cam = test ? mainCamera() : nullptr;
  if (!blocked && cam && input_.hasPointer()) {
    Vec2 p = pointer;
    Vec2 world = cam->ScreenToWorldPoint({p.x, p.y, 0}).xy();
    float bestZ = 0;
    for (ComponentId id : colliders_) {
      auto* c = static_cast<BoxCollider2D*>(FindComponent(id));
      if (!c || !c->isActiveAndEnabled() || c->gameObject()->layer() == 2 || !c->Contains(world)) continue;
      float z = c->transform()->position().z;
      // Nearest to the camera wins; among equals the one registered last (drawn on top).
      if (!under || z <= bestZ) {
        under = id;
        bestZ = z;
      }
    }
  }
  if (!(under == hovered_)) {
    if (hovered_) SendToObject(*this, hovered_, &Component::OnPointerExit);
    hovered_ = under;
    if (under) SendToObject(*this, under, &Component::OnPointerEnter);
  }
  if (under) SendToObject(*this, under, &Component::OnPointerOver);
  if (input_.GetButtonDown() && under) {
    pressed_ = under;
    SendToObject(*this, under, &Component::OnPointerDown);
  } else if (input_.GetButton() && pressed_) {
    SendToObject(*this, pressed_, &Component::OnPointerDrag);
  }
  if (input_.GetButtonUp() && pressed_) {
    ComponentId was = pressed_;
    pressed_ = {};
    SendToObject(*this, was, &Component::OnPointerUp);
  }
}

Camera* Engine::mainCamera() const {
  // Asked many times a frame (pointer, drawing, the board), so it looks only at the live
  // cameras, which register themselves, not at the whole scene tree.
  Camera* first = nullptr;
  for (ComponentId id : cameras_) {
    auto* c = static_cast<Camera*>(FindComponent(id));
    if (!c) continue;
    if (c->gameObject()->tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

void Engine::RegisterCamera(Camera* camera) { cameras_.push_back(camera->id()); }

void Engine::UnregisterCamera(Camera* camera) {
  cameras_.erase(std::remove(cameras_.begin(), cameras_.end(), camera->id()), cameras_.end());
}

void Engine::NoteLayoutChange(GameObject* object) {
  if (layoutListener_ && object && object->layoutElement_) layoutListener_->HierarchyChanged(*object);
}

void Engine::NoteLayoutMove(GameObject& object) {
  if (layoutListener_) layoutListener_->Moved(object);
}

void Engine::NoteLayoutScale(GameObject& object) {
  if (layoutListener_) layoutListener_->Scaled(object);
}

void Engine::SetScreenSize(int w, int h) {
  if (w > 0 && h > 0) {
    screenW_ = w;
    screenH_ = h;
  }
}

// ---- Systems ----

void Engine::AddSystem(EngineSystem* system) { systems_.push_back(system); }
void Engine::RemoveSystem(EngineSystem* system) {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
}

void Engine::BuildDrawList(DrawList& list) {
  list.width = screenW_;
  list.height = screenH_;
  list.commands.clear();
  if (Camera* cam = mainCamera()) list.clear = cam->backgroundColor;
  for (EngineSystem* s : systems_) s->Draw(*this, list);
}

// ---- The frame ----

// One moment's pass over `list`: calls `call` on each live, started component attached
// before `limit` and keeps listed, in order, those still live whose class may use the moment
// (`unusedBit` not set); the others leave the list (`listedBit` cleared). Calls may join
// components.
template <class Call>
void Engine::RunMoment(MomentList& list, uint64_t limit, std::uint8_t unusedBit, std::uint8_t listedBit, Call&& call) {
  list.Run(limit, [&](ComponentId id) {
    Component* c = FindComponent(id);
    if (!c) return false;
    if (!(c->unused_ & unusedBit) && c->live_) {
      if (c->started_) call(c);
      if (!(c->unused_ & unusedBit)) return true;
    }
    c->listed_ &= std::uint8_t(~listedBit);
    return false;
  });
}

void Engine::Frame(const InputFrame& in, float dt) {
  const int steps = stepsPerFrame_;
  if (steps <= 1) return Step(in, dt, true);
  // Later steps see the same held pointer and modifiers, but no new press, key or text: the
  // input of a frame happens once.
  InputFrame later = in;
  later.keysDown.clear();
  later.padDown.clear();
  later.textInput.clear();
  later.pressedThisFrame = later.releasedThisFrame = false;
  for (int i = 0; i < steps && !quit_; ++i) Step(i == 0 ? in : later, dt, i == steps - 1);
}

void Engine::SetStepsPerFrame(int steps) { stepsPerFrame_ = std::clamp(steps, 1, kMaxStepsPerFrame); }

void Engine::Step(const InputFrame& in, float dt, bool draw) {
  // Time.
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  clock_.Advance(dt);
  if (audio_) audio_->Advance(time_.deltaTime);

  // Input.
  input_.Begin(in);
  SetScreenSize(in.screenW, in.screenH);

  // Fixed steps.
  fixedAccumulator_ += time_.deltaTime;
  while (fixedAccumulator_ >= time_.fixedDeltaTime - 1e-7) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++time_.fixedStepCount;
    RunMoment(fixedList_, nextOrder_, Component::kNoFixedUpdate, Component::kListedFixed,
              [](Component* c) { c->FixedUpdate(); });
    ResumeRoutines(true);
  }

  PointerNotices();

  // Start, then the per-frame steps; components attached during these passes wait a frame.
  const uint64_t attachedBefore = nextOrder_;
  startList_.Run(attachedBefore, [&](ComponentId id) {
    Component* c = FindComponent(id);
    if (!c) return false;
    c->listed_ &= std::uint8_t(~Component::kListedStart);
    // One not live leaves the list; it joins again when it goes live.
    if (c->started_ || !c->live_) return false;
    c->started_ = true;
    c->Start();
    return false;
  });
  RunMoment(updateList_, attachedBefore, Component::kNoUpdate, Component::kListedUpdate,
            [](Component* c) { c->Update(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterUpdate(*this);

  ResumeRoutines(false);
  RunInvokes();

  RunMoment(lateList_, nextOrder_, Component::kNoLateUpdate, Component::kListedLate,
            [](Component* c) { c->LateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterLateUpdate(*this);

  if (draw && drawHook_) drawHook_();

  FlushDestroyed();
  scenes_.EndOfFrame();
  FlushDestroyed();
}

}  // namespace gg
