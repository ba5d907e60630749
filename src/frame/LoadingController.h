// The loading scene's logic: an animated waiting line with the load progress, the game-play
// scene loaded next to this one, and this scene unloaded once that one is in place.
#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/SceneManager.h"

namespace gg {

class Text;

class LoadingController : public ComponentT<LoadingController> {
 public:
  Ref<Text> _loadingText;

  void Start() override;
  void RemapRefs(RefRemapper& m) override;

  // "Loading Data, Please wait!" then `dots` dots, then the progress as "{0:0.#}%" when a
  // load is under way.
  static std::string FormatLine(int dots, const AsyncOperation* load);
  // At least one integer digit, at most one decimal, no trailing zero: 90 -> "90", 45.6 -> "45.6".
  static std::string FormatPercent(float value);
  const std::string& line() const { return line_; }

 private:
  Routine LoadingText();
  Routine Load();

  std::shared_ptr<AsyncOperation> _loadingScene;
  RoutineId _routineLoadingText{};
  std::string line_;
};

}  // namespace gg
