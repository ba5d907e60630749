// The editor's Suggest: fills the grid with a generated level of the grid's size at the
// chosen difficulty (one winning deployment, no filler; see rules/LevelGenerator.h), for a
// designer to change. The level is made a slice a frame, so the editor never freezes; a new
// press, or Generate, starts over.
#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg::rules {
class LevelGenerator;
class RuleBook;
}  // namespace gg::rules

namespace gg {

class MapGenerate;
class RefRemapper;
class Text;

class EditorSuggest : public ComponentT<EditorSuggest> {
 public:
  // Solver steps a frame (a few milliseconds), and candidates tried before giving up on a
  // size that suits no level of that difficulty.
  static constexpr long long kSlice = 150000;
  static constexpr long long kMaxCandidates = 3000;

  Ref<MapGenerate> editor;  // whose grid is filled
  Ref<Text> difficultyLabel;  // "Level 2" on its button: the difficulty
  int difficulty = 1;

  // Suggest: a level of the grid's width and height (the typed ones when there is no grid).
  void Suggest();
  // The difficulty button: 1, 2, 3, 4, 1, ...
  void NextDifficulty();
  bool busy() const;

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemapper& map) override;

 private:
  std::shared_ptr<const rules::RuleBook> book_;
  std::shared_ptr<rules::LevelGenerator> gen_;
  int heroes_ = 0;
  uint64_t presses_ = 0;  // each press another level
};

}  // namespace gg
