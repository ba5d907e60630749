// The level-select panel, the view of the level catalogue (frame/LevelCatalogue): a
// scrolling grid of numbered level buttons, four a row, with the levels beyond the stored
// progress locked and the selected level marked, and the stage label of the start menu.
// A press on an unlocked button selects that level and plays it.
//
// The grid is cut into the campaign's chapters (content/campaign.json, see CampaignChapters):
// each chapter starts on a row of its own under a header with the chapter's name and its
// progress, the levels won of those it holds ("Chapter 1: the six heroes  7/12"). Without a
// readable campaign file the levels stand as one list. The panel places the headers and
// buttons itself, so the container needs no layout group.
//
// Each button is drawn from the catalogue by DrawButton, so a new mark on a level goes
// there and nowhere else. A button's box is kButtonWidth x kButtonHeight with its square
// picture in the middle: the bands above and below the picture (80 units each) are the room
// for marks.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "frame/SingletonMono.h"
#include "screens/CampaignChapters.h"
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
  // A level button's box within its row, and the width a column takes.
  static constexpr float kButtonWidth = 220, kButtonHeight = 380, kColumnWidth = 240;
  // A chapter header's row, above its chapter's first row of buttons.
  static constexpr float kChapterHeight = 130;
  static constexpr float kHeaderInset = 40;  // a chapter header's room from each side of the page
  // Room above the first row and below the last.
  static constexpr float kPadding = 20;
  // The bands of a button's box above and below its picture, the room for marks.
  static constexpr float kMarkBand = 80;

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
  // The chapter header template: a Text, copied once for each chapter shown.
  Ref<Text> _chapterTitle;
  // Placed under the last row, across the list, when given: what the list offers past the
  // campaign (the "More puzzles" row), kFooterHeight units high.
  Ref<RectTransform> footer;
  static constexpr float kFooterHeight = 150;
  // The campaign file naming the chapters; empty: the content folder's campaign.json.
  std::string campaignFile;

  // Element i is the button of level index i, made at the first refresh.
  const std::vector<Ref<Button>>& buttons() const { return _btnManager; }
  // The chapter headers shown, in order (none without a campaign).
  const std::vector<Ref<Text>>& chapterHeaders() const { return _chapterHeaders; }
  // The campaign as read when the panel woke.
  const CampaignChapters& chapters() const { return _chapters; }

  // Selects level index i (kept within the catalogue), marks its button and loads it when
  // isLoadLevel.
  void ChangeLevelSelect(int i, bool isLoadLevel);
  // Pictures, locks, marker and scroll from the stored progress; makes missing buttons.
  void Refresh();
  // The vertical scroll position that brings a row whose top stands `offset` units below the
  // first row's top to the top of a view `viewHeight` units high, over a container
  // `contentHeight` units high: 1 shows the container's top, 0 its bottom (so the last rows
  // stand at the view's bottom rather than out of sight).
  static float ScrollPositionAt(float offset, float contentHeight, float viewHeight);
  // Where the view's top stands (units below the container's top) for a selected row whose
  // top is `rowTop`, in a chapter whose header's top is `chapterTop` (a negative value: no
  // header), with the headers' tops `headerTops`. The chapter's header stands at the top when
  // the row's picture is in sight with it, else the row does; then as far as the container
  // reaches. Where that would leave the view's top edge through a header, the view starts
  // at that header instead (the row's picture still in sight) or, failing that, just below it
  // where the list reaches that far.
  // Every level won: the stored progress has passed the last one.
  static bool CampaignWon(const LevelCatalogue& levels);
  static float ScrollOffsetFor(float rowTop, float chapterTop, const std::vector<float>& headerTops,
                               float contentHeight, float viewHeight);

  void Awake() override;
  void OnEnable() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  // Level index b's button as the catalogue has it now (marker off; see Refresh).
  void DrawButton(Button& button, int b, const LevelCatalogue& levels);
  Button* MakeButton(int b);
  Text* ChapterHeader(size_t k, const std::string& name);
  // Where the selected level's row and its chapter's header (-1: none) stand in the container.
  struct SelectedRow {
    float rowTop = 0, chapterTop = -1;
  };
  // Places the headers and the buttons (the headers' tops kept in _headerTops), sizes the
  // container.
  SelectedRow PlaceButtons(const LevelCatalogue& levels);
  void OnLevelButton(int index);
  void SetStageText();
  void PlaySound(const char* name, bool isBG);

  Ref<Image> _selectedBtn;
  std::vector<Ref<Button>> _btnManager;
  std::vector<Ref<Text>> _chapterHeaders;
  std::vector<float> _headerTops;  // units below the container's top, as last placed
  CampaignChapters _chapters;
  std::set<int> _solved;  // won levels, read at each refresh
  // The stored text's faults are logged at the first refresh only: only a win changes the
  // text, and it writes it anew.
  bool _solvedFaultsTold = false;
};

}  // namespace gg
