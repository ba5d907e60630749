// The level catalogue: the shipped level texts in numeric order, the stored progress and the
// selected level that the board loads. One per game-play scene, held by the play context and
// handed to what reads it (the board, the lessons, the hints, the screens); the level-select
// panel (screens/PanelSelectLevel) is its view.
//
// Progress is the stored int "Level": the index of the newest unlocked level (every lower
// index is unlocked too). Once the last level has been won it equals the number of levels;
// the selection then stays on the last level, so no command addresses a level that does not
// exist.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Resources.h"

namespace gg {

class LevelCatalogue : public ComponentT<LevelCatalogue> {
 public:
  // Level files in catalogue order: element i is level index i, shown as i + 1. Fixed
  // after Init.
  std::vector<TextAsset> levels;

  int selectedLevel() const { return _selectedLevel; }
  // The selected level's text, or none with an empty catalogue.
  const TextAsset* currentLevelJson() const;
  int levelCount() const { return int(levels.size()); }
  // The stored progress "Level" as every part of the game reads it: a value below 0 reads
  // as 0 and one beyond the catalogue as its size (everything won). The level list, the
  // level commands and the end panel all go through here, so they never disagree.
  int StoredProgress() const;
  // The stored progress brought within the catalogue (the last level once all are won).
  int NewestLevel() const;
  // Level index i is open to the player: below the stored progress, or the newest.
  bool IsUnlocked(int i) const { return i < StoredProgress() || i == NewestLevel(); }

  // Loads the level files under "Levels" and orders them by the integer value of their names
  // (a file whose name is not a decimal number is reported and left out); selects the newest
  // level.
  void Init();
  // Selects level index i, kept within the catalogue; the index selected, or -1 (nothing
  // changes) with an empty catalogue.
  int Select(int i);

  void Awake() override { Init(); }

 private:
  int _selectedLevel = 0;
};

}  // namespace gg
