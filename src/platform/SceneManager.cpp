// Scene loading and unloading.
#include "platform/SceneManager.h"

#include <algorithm>

#include "platform/Engine.h"

namespace gg {

// Turns requests to load or unload scenes into queued operations and carries them out at the end
// of a frame. The public calls resolve a name to its position in the build list and go through
// Queue; EndOfFrame later takes each entry and calls Build or Unload. A build index names a
// recipe, while a handle names one loaded instance, so a scene loaded twice has two handles.
// Scenes must be added to the build list before they are requested.
void SceneManager::AddToBuild(std::string name, SceneSetup setup) { build_.push_back({std::move(name), std::move(setup)}); }

int SceneManager::BuildIndexOf(const std::string& name) const {
  for (size_t i = 0; i < build_.size(); ++i)
    if (build_[i].name == name) return int(i);
  return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
  return buildIndex >= 0 && size_t(buildIndex) < build_.size() ? build_[size_t(buildIndex)].name : "";
}

bool SceneManager::IsLive(int handle) const {
  if (handle == kDontDestroy) return true;
  // 0 stands for no scene, as in active_ when nothing is loaded.
  if (handle == kTemplates || handle == 0) return false;
  return std::any_of(loaded_.begin(), loaded_.end(), [&](const Loaded& l) { return l.handle == handle; });
}

// Returns null for an index outside the build list, -1 for an unknown name included. Otherwise the
// caller and the queue share the operation, through which the caller follows progress and can hold
// back activation.
std::shared_ptr<AsyncOperation> SceneManager::Queue(int buildIndex, LoadSceneMode mode, bool async, bool unload) {
  if (buildIndex < 0 || size_t(buildIndex) >= build_.size()) {
    engine_->log().Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  pending_.push_back({unload, buildIndex, mode, op, 0, async});
  return op;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) { return Queue(buildIndex, mode, false, false) != nullptr; }

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    engine_->log().Error("Scene '" + name + "' is not in the build list");
    return false;
  }
  return LoadScene(index, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return Queue(buildIndex, mode, true, false);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) engine_->log().Error("Scene '" + name + "' is not in the build list");
  return Queue(index, mode, true, false);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
  // The mode and the async flag play no part in an unload: EndOfFrame handles it before looking at
  // either, in its next pass.
  return Queue(buildIndex, LoadSceneMode::Additive, true, true);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return UnloadSceneAsync(BuildIndexOf(name));
}

SceneInfo SceneManager::GetActiveScene() const {
  for (const Loaded& l : loaded_)
    if (l.handle == active_) return {l.handle, l.buildIndex, l.name, true};
  return {};
}

bool SceneManager::SetActiveScene(int handle) {
  // The kDontDestroy handle counts as live but cannot be made active.
  if (!IsLive(handle) || handle == kDontDestroy) return false;
  active_ = handle;
  return true;
}

std::vector<SceneInfo> SceneManager::LoadedScenes() const {
  std::vector<SceneInfo> out;
  for (const Loaded& l : loaded_) out.push_back({l.handle, l.buildIndex, l.name, true});
  return out;
}

SceneInfo SceneManager::FindLoaded(const std::string& name) const {
  for (const Loaded& l : loaded_)
    if (l.name == name) return {l.handle, l.buildIndex, l.name, true};
  return {};
}

void SceneManager::Unload(int handle) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const Loaded& l) { return l.handle == handle; });
  if (it == loaded_.end()) return;
  // Copied because the entry is erased before the trace line uses the name.
  std::string name = it->name;
  engine_->DestroySceneObjects(handle);
  loaded_.erase(std::find_if(loaded_.begin(), loaded_.end(), [&](const Loaded& l) { return l.handle == handle; }));
  // Falls back to the scene loaded longest ago, or to 0 when none is left.
  if (active_ == handle) active_ = loaded_.empty() ? 0 : loaded_.front().handle;
  engine_->trace().Emit("scene", {{"name", name}, {"action", "unloaded"}});
}

void SceneManager::UnloadAllNow() {
  while (!loaded_.empty()) Unload(loaded_.back().handle);
}

bool SceneManager::BuiltThisFrame() const { return builtFrame_ == engine_->time().frameCount; }

void SceneManager::Build(int buildIndex, LoadSceneMode mode) {
  builtFrame_ = engine_->time().frameCount;
  if (mode == LoadSceneMode::Single) {
    // Handles are copied first because Unload erases from loaded_, which would break a loop over
    // it.
    std::vector<int> handles;
    for (const Loaded& l : loaded_) handles.push_back(l.handle);
    for (int h : handles) Unload(h);
  }
  int handle = nextHandle_++;
  loaded_.push_back({handle, buildIndex, build_[size_t(buildIndex)].name});
  // An additive load becomes active only when no scene is.
  if (mode == LoadSceneMode::Single || active_ == 0) active_ = handle;
  // Saved and put back, so building_ holds the new handle just while the set-up runs.
  int previous = building_;
  building_ = handle;
  engine_->BeginBatch();
  if (build_[size_t(buildIndex)].setup) build_[size_t(buildIndex)].setup(*engine_);
  building_ = previous;
  engine_->trace().Emit("scene", {{"name", build_[size_t(buildIndex)].name}, {"action", "loaded"}});
  // Every root of the new scene wakes together, after the whole scene is set up.
  for (GameObject* root : engine_->RootObjects(handle)) engine_->QueueWake(root);
  engine_->EndBatch();
}

void SceneManager::EndOfFrame() {
  // One pass: each pending operation advances; finished ones run in request order. A load
  // queued by a scene's own set-up waits for the next frame.
  std::vector<Pending> work;
  // Emptying pending_ first lets requests made during this pass collect there without disturbing
  // the loop.
  work.swap(pending_);
  std::vector<Pending> keep;
  for (Pending& p : work) {
    if (p.unload) {
      int handle = 0;
      // With several instances of one build index the last loaded is chosen: of handles 3 and 5, 5
      // goes. If none is loaded the operation still completes.
      for (const Loaded& l : loaded_)
        if (l.buildIndex == p.buildIndex) handle = l.handle;
      if (handle) Unload(handle);
      p.op->progress = 1;
      p.op->isDone = true;
      continue;
    }
    if (p.async) {
      ++p.framesWaited;
      // Progress reads 0.3, 0.6, then 0.9, so an async load is built in its third pass at the
      // earliest. It stays at 0.9 while allowSceneActivation is false, and requests behind it
      // still run.
      p.op->progress = std::min(0.9f, 0.3f * float(p.framesWaited));
      if (p.op->progress < 0.9f || !p.op->allowSceneActivation) {
        keep.push_back(p);
        continue;
      }
    }
    Build(p.buildIndex, p.mode);
    p.op->progress = 1;
    p.op->isDone = true;
  }
  // Held loads go ahead of newly queued requests, which preserves request order.
  for (Pending& p : pending_) keep.push_back(p);
  pending_.swap(keep);
}

}  // namespace gg
