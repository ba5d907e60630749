// The build list of scenes and their loading. A scene's contents are made by a set-up
// function in code; loading runs it inside one batch, so every object's fields are set
// before any of them is created (Awake). Loads and unloads take effect at the end of the
// frame; asynchronous ones report progress over a few frames first.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gg {

class Engine;

enum class LoadSceneMode { Single, Additive };

struct SceneInfo {
  int handle = 0;        // 0: none
  int buildIndex = -1;
  std::string name;
  bool isLoaded = false;
  explicit operator bool() const { return handle != 0; }
};

class AsyncOperation {
 public:
  float progress = 0;
  bool isDone = false;
  // While false, a load stops at progress 0.9 and waits.
  bool allowSceneActivation = true;
};

using SceneSetup = std::function<void(Engine&)>;

class SceneManager {
 public:
  explicit SceneManager(Engine* engine) : engine_(engine) {}

  void AddToBuild(std::string name, SceneSetup setup);
  int buildCount() const { return int(build_.size()); }
  int BuildIndexOf(const std::string& name) const;  // -1 if not in the build list
  std::string NameOf(int buildIndex) const;

  // Return false (and log) when the scene is not in the build list.
  bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

  SceneInfo GetActiveScene() const;
  bool SetActiveScene(int handle);
  std::vector<SceneInfo> LoadedScenes() const;
  SceneInfo FindLoaded(const std::string& name) const;
  bool IsLoading() const { return !pending_.empty(); }
  // A scene was made at the end of the frame just run: its objects are awake, but their
  // Start comes with the next frame, so what they show now (a panel their Start closes, a
  // label it fills in) is not yet the scene a player should see.
  bool BuiltThisFrame() const;

  // Engine use: the scene new objects go into, and the end-of-frame step.
  int targetScene() const { return building_ ? building_ : active_; }
  int buildingScene() const { return building_; }
  bool IsLive(int handle) const;
  void EndOfFrame();
  void UnloadAllNow();

  static constexpr int kTemplates = 1;       // template objects: never live
  static constexpr int kDontDestroy = 2;     // objects kept across scene loads

 private:
  struct Loaded { int handle; int buildIndex; std::string name; };
  struct Pending {
    bool unload = false;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    std::shared_ptr<AsyncOperation> op;
    int framesWaited = 0;
    bool async = false;
  };
  struct Entry { std::string name; SceneSetup setup; };

  std::shared_ptr<AsyncOperation> Queue(int buildIndex, LoadSceneMode mode, bool async, bool unload);
  void Build(int buildIndex, LoadSceneMode mode);
  void Unload(int handle);

  Engine* engine_;
  std::vector<Entry> build_;
  std::vector<Loaded> loaded_;
  std::vector<Pending> pending_;
  int nextHandle_ = 3;
  int active_ = 0;
  int building_ = 0;
  long builtFrame_ = -1;  // the frame whose end made the newest scene
};

}  // namespace gg
