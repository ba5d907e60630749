// The editor's Suggest (see EditorSuggest.h).
#include "editor/EditorSuggest.h"

#include <algorithm>
#include <string>

#include "editor/MapGenerate.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/Resources.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "rules/LevelGenerator.h"
#include "rules/RuleBook.h"

namespace gg {

// Turns the grid's size and the chosen difficulty into a generator request, works on it one slice
// a frame, and hands the finished level to the editor to lay out. Suggest creates gen_ and Update
// steps it; resetting gen_ is what ends or drops a search.
void EditorSuggest::Start() {
  if (Text* t = difficultyLabel.get()) t->text = "Level " + std::to_string(difficulty);
}

void EditorSuggest::NextDifficulty() {
  // Wraps 4 back to 1 (4 % 4 + 1), keeping the value within 1 to 4, the entries of kHeroes that
  // Suggest indexes.
  difficulty = difficulty % 4 + 1;
  if (Text* t = difficultyLabel.get()) t->text = "Level " + std::to_string(difficulty);
}

bool EditorSuggest::busy() const { return gen_ && !gen_->ready() && !gen_->gaveUp(); }

void EditorSuggest::Suggest() {
  MapGenerate* m = editor.get();
  if (!m) return;
  int w = m->width, h = m->height;
  if (w <= 0 || h <= 0) {
    w = MapGenerate::ReadInt(m->_inputWidth ? m->_inputWidth->text() : "");
    h = MapGenerate::ReadInt(m->_inputHeight ? m->_inputHeight->text() : "");
  }
  // A size of 0 would ask the generator for a level of any size, not one for this grid.
  if (w <= 0 || h <= 0) {
    m->Notice("no suggestion: type the grid's width and height first");
    gen_.reset();
    return;
  }
  rules::GenerateRequest req;
  req.width = w;
  req.height = h;
  req.difficulty = difficulty;
  // As many heroes as the difficulty's chapter plays, as far as the board has room.
  static constexpr int kHeroes[5] = {4, 3, 4, 4, 5};
  // Leaves at least 2 * heroes + 1 cells where it can: 3 x 3 has room for (9 - 1) / 2 = 4, so
  // difficulty 2 still gets its 3, while 2 x 2 gets 1.
  req.heroes = std::clamp((w * h - 1) / 2, 1, kHeroes[difficulty]);
  // The press count changes the seed, so asking again with the same size and difficulty starts
  // from a different one.
  req.seed = uint64_t(w) * 1000003ull + uint64_t(h) * 10007ull + uint64_t(difficulty) * 101ull + presses_++;
  req.maxCandidates = kMaxCandidates;
  if (const std::string problem = req.Check(); !problem.empty()) {
    m->Notice("no suggestion for a " + std::to_string(w) + " x " + std::to_string(h) + " grid: " +
              (w * h < 2 * req.heroes + 1 || w < 2 || h < 2 ? "it is too small" : "it is larger than 12 x 12"));
    gen_.reset();
    return;
  }
  if (!book_) book_ = rules::RuleBook::Load(engine()->resources().contentDir().string());
  heroes_ = req.heroes;
  // Replacing gen_ abandons a search still under way.
  gen_ = std::make_shared<rules::LevelGenerator>(book_, req);
  m->Notice("making a level of difficulty " + std::to_string(difficulty) + "...");
}

void EditorSuggest::Update() {
  // busy() turns false once the generator finishes, so the outcome has to be handled in the same
  // call as the step that reached it.
  if (!busy()) return;
  gen_->Step(kSlice);
  MapGenerate* m = editor.get();
  if (!m) return;
  if (gen_->gaveUp()) {
    m->Notice("no level of difficulty " + std::to_string(difficulty) + " found for this size; try another size");
    gen_.reset();
  } else if (gen_->ready()) {
    if (m->LayOut(gen_->level().text, "suggestion", "the suggestion"))
      m->Notice("suggested: difficulty " + std::to_string(difficulty) + ", " + std::to_string(heroes_) + " heroes");
    // Reads the level from gen_, so it must come before the reset.
    engine()->trace().Emit("suggest", {{"difficulty", difficulty}, {"level", gen_->level().text}});
    gen_.reset();
  }
}

void EditorSuggest::RemapRefs(RefRemapper& map) {
  map(editor);
  map(difficultyLabel);
}

}  // namespace gg
