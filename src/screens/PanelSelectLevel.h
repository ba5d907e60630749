// The level-select panel, the view of the level catalogue (frame/LevelCatalogue): a
// scrolling grid of numbered level buttons, four a row, with the levels beyond the stored
// progress locked and the selected level marked, and the stage label of the start menu.
// A press on an unlocked button selects that level and plays it.
//
// Each button is drawn from the catalogue by DrawButton, so a new mark on a level goes
// there and nowhere else.
#pragma once
#include <vector>

#include "frame/SingletonMono.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace gg {

class Button;
class Image;
class LevelCatalogue;
class RectTransform;
class ScrollRect;
class SoundManager;
class Text;

class PanelSelectLevel : public ComponentT<PanelSelectLevel, SingletonMono<PanelSelectLevel>> {
 public:
  static constexpr int kButtonsPerRow = 4;
  static constexpr float kRowHeight = 420;

  // Handed by the scene.
  Ref<LevelCatalogue> catalogue;
  Ref<SoundManager> sound;  // the selection click and the battle music

  // The level button template: first child the selection marker, a Text among its children
  // for the number.
  Ref<Button> _btnLevel;
  // The grid container of the level buttons (four a row, rows kRowHeight units high).
  Ref<RectTransform> _pageManager;
  Ref<Text> stageText;
  Ref<ScrollRect> scrollRect;
  Sprite _imageLevelUnlock;
  Sprite _imageLevelLock;

  // Element i is the button of level index i, made at the first refresh.
  const std::vector<Ref<Button>>& buttons() const { return _btnManager; }

  // Selects level index i (kept within the catalogue), marks its button and loads it when
  // isLoadLevel.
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
  // Level index b's button as the catalogue has it now (marker off; see Refresh).
  void DrawButton(Button& button, int b, const LevelCatalogue& levels);
  Button* MakeButton(int b);
  void OnLevelButton(int index);
  void SetStageText();
  void PlaySound(const char* name, bool isBG);

  Ref<Image> _selectedBtn;
  std::vector<Ref<Button>> _btnManager;
};

}  // namespace gg
