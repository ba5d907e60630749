// The level catalogue and its panel: the shipped level texts in numeric order, a scrolling
// grid of numbered level buttons with the levels beyond the stored progress locked, and the
// selected level that the board loads.
//
// Progress is the stored int "Level": the index of the newest unlocked level (every lower
// index is unlocked too). Once the last level has been won it equals the number of levels;
// the selection then stays on the last level, so no command addresses a level that does not
// exist.
#pragma once
#include <string>
#include <vector>

#include "frame/SingletonMono.h"
#include "platform/Ref.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"

namespace gg {

class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;

class PanelSelectLevel : public ComponentT<PanelSelectLevel, SingletonMono<PanelSelectLevel>> {
 public:
  static constexpr int kButtonsPerRow = 4;
  static constexpr float kRowHeight = 420;

  // The level button template: first child the selection marker, a Text among its children
  // for the number.
  Ref<Button> _btnLevel;
  // The grid container of the level buttons (four a row, rows kRowHeight units high).
  Ref<RectTransform> _pageManager;
  Ref<Text> stageText;
  Ref<ScrollRect> scrollRect;
  Sprite _imageLevelUnlock;
  Sprite _imageLevelLock;
  // Level files in catalogue order: element i is level index i, shown as i + 1.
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
  // Element i is the button of level index i, made at the first refresh.
  const std::vector<Ref<Button>>& buttons() const { return _btnManager; }

  // Loads the level files under "Levels" and orders them by the integer value of their names
  // (a file whose name is not a decimal number is reported and left out); selects the newest
  // level.
  void Init();
  // Selects level index i (kept within the catalogue) and loads it when isLoadLevel.
  void ChangeLevelSelect(int i, bool isLoadLevel);
  // Pictures, locks, marker and scroll from the stored progress; makes missing buttons.
  void Refresh();
  // The vertical scroll position that shows `level`'s row at the top of a container
  // `contentHeight` units high.
  static float ScrollPositionFor(int level, float contentHeight);

  void Awake() override;
  void OnEnable() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  void OnLevelButton(int index);
  void SetStageText();

  int _selectedLevel = 0;
  Ref<Image> _selectedBtn;
  std::vector<Ref<Button>> _btnManager;
};

}  // namespace gg
