// The editor's solvability line: after every change of the painted board it searches for
// winning deployments in slices of a fixed amount of work per frame (so the editor never
// freezes and the same script gives the same trace), drops the search when the board
// changes again, and shows "still searching", "solvable: N winning deployments", "no
// winning deployment", or "too large to check: ..." for a board past the solver's bounds or
// one whose search passes kSearchSteps without an answer.
#pragma once
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

namespace rules {
class RuleBook;
class RulesBoard;
class SolveSession;
}  // namespace rules

class MapGenerate;
class Text;

class EditorSolveStatus : public ComponentT<EditorSolveStatus> {
 public:
  // Search steps per frame: a shipped-size board is proven within a few frames, far inside
  // half a second; one frame's slice costs well under a millisecond (a step is 7 to 25 ns).
  static constexpr long long kStepsPerFrame = 50000;
  // Steps a board's search may take in all (about 2000 frames, a few seconds of work)
  // before the line gives up on it.
  static constexpr long long kSearchSteps = 100000000;

  Ref<Text> label;
  Ref<MapGenerate> editor;  // whose board is searched; handed as the scene is built

  EditorSolveStatus();
  ~EditorSolveStatus() override;
  EditorSolveStatus(const EditorSolveStatus& other);

  // The line as last shown.
  const std::string& status() const { return status_; }
  // True when the search for exactly this level text has finished and found no win.
  bool KnownUnsolvable(const std::string& levelText) const;

  void Update() override;
  void RemapRefs(RefRemapper& map) override;

 private:
  void Show(const std::string& text);
  void Restart(const std::string& levelText);

  std::shared_ptr<const rules::RuleBook> book_;
  std::string text_;
  bool hasText_ = false;
  bool unsolvable_ = false;
  std::unique_ptr<rules::RulesBoard> board_;
  std::unique_ptr<rules::SolveSession> session_;
  std::string status_;
};

}  // namespace gg
