// Searching the painted board for winning deployments, a slice per frame.
#include "editor/EditorSolveStatus.h"

#include <limits>

#include "editor/MapGenerate.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/Resources.h"
#include "platform/ui/Text.h"
#include "rules/RuleBook.h"
#include "rules/RulesBoard.h"
#include "rules/SolveSession.h"
#include "rules/Solver.h"

namespace gg {

EditorSolveStatus::EditorSolveStatus() = default;
EditorSolveStatus::~EditorSolveStatus() = default;

// A copy (a template's) starts with no search of its own.
EditorSolveStatus::EditorSolveStatus(const EditorSolveStatus& other)
    : ComponentT<EditorSolveStatus>(other), label(other.label), book_(other.book_) {}

bool EditorSolveStatus::KnownUnsolvable(const std::string& levelText) const {
  return hasText_ && levelText == text_ && unsolvable_;
}

void EditorSolveStatus::Show(const std::string& text) {
  if (text == status_) return;
  status_ = text;
  if (Text* t = label.get()) t->text = text;
  engine()->trace().Emit("solve_status", {{"text", text}});
}

void EditorSolveStatus::Restart(const std::string& levelText) {
  session_.reset();  // the old board's search is dropped with it
  board_.reset();
  text_ = levelText;
  hasText_ = true;
  unsolvable_ = false;
  if (!book_) {
    book_ = rules::RuleBook::Load(engine()->resources().contentDir().string());
    for (const std::string& e : book_->errors()) engine()->log().Error("solvability: " + e);
  }
  auto board = std::make_unique<rules::RulesBoard>();
  std::string error;
  if (!rules::RulesBoard::Parse(levelText, "edited level", book_, board.get(), &error)) {
    Show("not a playable level: " + error);
    return;
  }
  board_ = std::move(board);
  Show("still searching");
}

void EditorSolveStatus::Update() {
  const MapGenerate* board = editor.get();
  if (!board) return;
  const std::string text = board->BuildLevelText();
  if (!hasText_ || text != text_) {
    // The search starts once the board holds still for a frame: a sweep of the brush
    // changes it every frame and would only set up searches to drop them.
    Restart(text);
    return;
  }
  if (board_ && !session_) {
    rules::SolveOptions options;
    options.timeLimit = std::numeric_limits<double>::infinity();  // slices bound the work, not the clock
    options.stepLimit = kSearchSteps;
    session_ = std::make_unique<rules::SolveSession>(*board_, options, rules::Solver(*board_).Sequential());
  }
  if (!session_ || session_->done()) return;
  if (!session_->Step(kStepsPerFrame)) return;
  const rules::SolveReport rep = session_->Report();
  switch (rep.result) {
    case rules::SolveReport::Result::Solvable:
      Show("solvable: " + std::string(rep.countExact ? "" : "at least ") + std::to_string(rep.count) +
           " winning deployment" + (rep.count == 1 ? "" : "s"));
      break;
    case rules::SolveReport::Result::Unsolvable:
      unsolvable_ = true;
      Show("no winning deployment");
      break;
    case rules::SolveReport::Result::Unknown:
      if (rep.stopped == rules::SolveReport::Stop::TooLarge) Show(rep.why);
      else Show("too large to check: no answer within " + std::to_string(kSearchSteps) + " search steps");
      break;
  }
}

void EditorSolveStatus::RemapRefs(RefRemapper& map) {
  map(label);
  map(editor);
}

}  // namespace gg
