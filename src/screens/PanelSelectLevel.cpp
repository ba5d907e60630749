// The level-select panel: its button grid cut into chapters, the marker and the stage label.
#include "screens/PanelSelectLevel.h"

#include <algorithm>
#include <filesystem>

#include "audio/SoundManager.h"
#include "frame/LevelFileName.h"
#include "frame/Collaborator.h"
#include "frame/LevelCatalogue.h"
#include "frame/SolvedLevels.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "screens/MenuManager.h"

namespace gg {

namespace {

// Builds and redraws the level grid each time the panel is enabled, and turns a press on a level
// into a loaded board. Awake reads the chapters once; Refresh then reads the solved set, makes
// missing buttons, draws them and selects the newest level. That order matters, because
// PlaceButtons counts wins from the solved set and reports where the selected row landed, which
// the scroll step uses. A press goes through ChangeLevelSelect, which moves the marker and asks
// MenuManager to load.
Text* NumberText(GameObject* button) { return button->GetComponentInChildren<Text>(true); }

// The marker is found by position, not by name: it has to stay the button's first child. A button
// without children has none.
GameObject* Marker(GameObject* button) {
  auto kids = button->children();
  return kids.empty() ? nullptr : kids.front();
}

void ShowMarker(GameObject* button, bool show) {
  if (GameObject* m = button ? Marker(button) : nullptr) m->SetActive(show);
}

}  // namespace

// Progress is the index of the newest unlocked level, and winning that level raises it by one.
// With 30 levels the last index is 29, so a stored 30 means all are won. The count check keeps an
// empty catalogue from passing as 0 >= 0.
bool PanelSelectLevel::CampaignWon(const LevelCatalogue& levels) {
  return levels.levelCount() > 0 && levels.StoredProgress() >= levels.levelCount();
}

void PanelSelectLevel::Awake() {
  if (!Register()) return;
  const std::filesystem::path file =
      campaignFile.empty() ? engine()->resources().contentDir() / "campaign.json" : std::filesystem::path(campaignFile);
  _chapters = CampaignChapters::Read(file, engine()->log());
  SetStageText();
}

void PanelSelectLevel::OnEnable() { Refresh(); }

void PanelSelectLevel::RemapRefs(RefRemapper& m) {
  m(catalogue);
  m(sound);
  m(_btnLevel);
  m(_pageManager);
  m(stageText);
  m(scrollRect);
  m(_selectedBtn);
  m(_chapterTitle);
  m(footer);
  for (auto& b : _btnManager) m(b);
  for (auto& h : _chapterHeaders) m(h);
}

void PanelSelectLevel::PlaySound(const char* name, bool isBG) {
  if (SoundManager* s = Found(*engine(), sound.get())) s->PlaySound(name, isBG, false);
}

void PanelSelectLevel::SetStageText() {
  const LevelCatalogue* levels = catalogue.get();
  if (Text* t = stageText.get()) t->text = "Stage " + std::to_string((levels ? levels->selectedLevel() : 0) + 1);
}

// Turns a distance from the page's top into the scroll rect's position, where 1 is the top and 0
// the bottom. With content 2000, view 1000 and offset 300, 1000 is hidden and the result is 0.7.
// Content that fits returns 1, which also avoids dividing by zero.
float PanelSelectLevel::ScrollPositionAt(float offset, float contentHeight, float viewHeight) {
  const float hidden = contentHeight - viewHeight;
  if (hidden <= 0) return 1;
  return std::clamp(1 - offset / hidden, 0.0f, 1.0f);
}

// Picks the page offset to put at the view's top so that the selected row shows. It prefers to
// start at the chapter's header and falls back to the row itself when the picture's bottom would
// not fit below that header. A negative chapterTop means there is no header.
float PanelSelectLevel::ScrollOffsetFor(float rowTop, float chapterTop, const std::vector<float>& headerTops,
                                        float contentHeight, float viewHeight) {
  const float pictureBottom = rowTop + kButtonHeight - kMarkBand;
  const bool withHeader = chapterTop >= 0 && pictureBottom <= chapterTop - kPadding + viewHeight;
  const float lowest = std::max(contentHeight - viewHeight, 0.0f);
  float top = std::clamp((withHeader ? chapterTop : rowTop) - kPadding, 0.0f, lowest);
  for (float h : headerTops) {
    // A top strictly inside a header would cut that header. Moving up to show it whole comes
    // first, if the picture still fits; otherwise the view moves down past it, unless that exceeds
    // the lowest offset, in which case the top stays.
    if (top <= h || top >= h + kChapterHeight) continue;
    const float above = std::max(h - kPadding, 0.0f);
    if (pictureBottom <= above + viewHeight) top = above;
    else if (h + kChapterHeight <= lowest) top = h + kChapterHeight;
    break;
  }
  return top;
}

Text* PanelSelectLevel::ChapterHeader(size_t k, const std::string& name) {
  RectTransform* page = _pageManager.get();
  if (!page) return nullptr;
  // Headers are reused by position from one refresh to the next; one is made when its slot is new
  // or its reference is empty.
  if (k >= _chapterHeaders.size() || !_chapterHeaders[k]) {
    Text* made = nullptr;
    if (Text* tpl = _chapterTitle.get())
      made = engine()->Instantiate(tpl->gameObject(), page->gameObject())->GetComponent<Text>();
    else
      made = MakeText(page->gameObject(), "", "", 56);
    if (!made) return nullptr;
    made->gameObject()->SetName("chapter " + std::to_string(k + 1));
    if (k < _chapterHeaders.size()) _chapterHeaders[k] = made;
    else _chapterHeaders.push_back(made);
  }
  Text* header = _chapterHeaders[k].get();
  header->text = name;
  return header;
}

// Lays everything out from the top down: y is the distance below the page's top, so anchored
// positions use -y. The result gives the selected level's row and section tops for scrolling.
PanelSelectLevel::SelectedRow PanelSelectLevel::PlaceButtons(const LevelCatalogue& levels) {
  _headerTops.clear();
  RectTransform* page = _pageManager.get();
  if (!page) return {};
  // A chapter runs over consecutive levels of the same chapter; levels no chapter lists,
  // when there are chapters, gather under a header of their own.
  auto chapterOf = [&](int b) {
    // The chapter goes by the number read from the level's file name, not by its index in the
    // catalogue. A name that is not a stage file gives -1, which lands under "More levels".
    long number = 0;
    if (LevelFileName::Read(levels.levels[size_t(b)].name, &number) != LevelFileName::Kind::Stage) return -1;
    return _chapters.ChapterOf(number);
  };
  float y = kPadding;
  SelectedRow selected;
  // Each header tells its chapter's progress: the levels won of those it holds.
  struct Progress {
    Text* header;
    std::string name;
    int won = 0, total = 0;
  };
  std::vector<Progress> progress;
  // Without chapters each level's chapter is -2, the same as this start value, so no section ever
  // opens.
  int column = 0, previous = -2;
  size_t headers = 0;
  float sectionTop = 0;
  // There can be fewer buttons than levels, since Refresh stops at the first one it cannot make.
  const int count = std::min(levels.levelCount(), int(_btnManager.size()));
  for (int b = 0; b < count; ++b) {
    const int chapter = _chapters.empty() ? -2 : chapterOf(b);
    if (chapter != previous) {
      // A full row wraps when the next button comes, so column is nonzero here for full and
      // partial rows alike, and y still stands on that row. Adding the height once closes either.
      if (column != 0) y += kRowHeight;
      column = 0;
      sectionTop = y;
      if (!_chapters.empty()) {
        const std::string name = chapter >= 0 ? _chapters.names()[size_t(chapter)] : "More levels";
        progress.push_back({nullptr, name});
        if (Text* header = ChapterHeader(headers++, name)) {
          progress.back().header = header;
          RectTransform* rt = header->rectTransform();
          rt->SetAnchorMin({0, 1});
          rt->SetAnchorMax({1, 1});
          rt->SetPivot({0.5f, 1});
          // Inset from the page's sides: the drawn glyphs of a small screen run a little
          // wider than their measure, and a header at the page's full width was cut there.
          rt->SetSizeDelta({-2 * kHeaderInset, kChapterHeight});
          rt->SetAnchoredPosition({0, -y});
        }
        _headerTops.push_back(y);
        y += kChapterHeight;
      }
      previous = chapter;
    } else if (column == kButtonsPerRow) {
      column = 0;
      y += kRowHeight;
    }
    if (Button* button = _btnManager[size_t(b)].get()) {
      if (auto* rt = button->GetComponent<RectTransform>()) {
        rt->SetAnchors({0.5f, 1}, {0.5f, 1});
        rt->SetPivot({0.5f, 1});
        rt->SetSizeDelta({kButtonWidth, kButtonHeight});
        // Centres the columns on the page: if kButtonsPerRow were 4, they would sit at -1.5, -0.5,
        // 0.5 and 1.5 times kColumnWidth.
        rt->SetAnchoredPosition({(float(column) - (kButtonsPerRow - 1) / 2.0f) * kColumnWidth, -y});
      }
    }
    if (b == levels.selectedLevel()) selected = {y, _chapters.empty() ? -1 : sectionTop};
    if (!progress.empty()) {
      ++progress.back().total;
      progress.back().won += int(_solved.count(b));
    }
    ++column;
  }
  for (const Progress& p : progress)
    if (p.header) p.header->text = p.name + "  " + std::to_string(p.won) + "/" + std::to_string(p.total);
  if (column != 0) y += kRowHeight;
  if (RectTransform* rt = footer.get()) {
    // y already includes the gap below the last row, so the footer takes that gap back and adds it
    // again after itself for the page height to subtract. With rows of 200, buttons of 170 and a
    // footer of 100, y = 1000 gives top 970, then y = 1100 and a page of 1070 plus kPadding.
    const float top = y - (kRowHeight - kButtonHeight);
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, kFooterHeight});
    rt->SetAnchoredPosition({0, -top});
    y = top + kFooterHeight + (kRowHeight - kButtonHeight);
  }
  page->SyncChain();  // the parent's box as it stands now, for a container stretched along it
  page->SetSizeWithCurrentAnchors(RectAxis::Vertical, y + kPadding - (kRowHeight - kButtonHeight));
  return selected;
}

Button* PanelSelectLevel::MakeButton(int b) {
  RectTransform* page = _pageManager.get();
  Button* tpl = _btnLevel.get();
  if (!tpl || !page) return nullptr;
  GameObject* made = engine()->Instantiate(tpl->gameObject(), transform()->position(), 0, page->gameObject());
  made->SetName("level " + std::to_string(b + 1));
  auto* button = made->GetComponent<Button>();
  Ref<PanelSelectLevel> self = this;
  button->onClick.AddListener([self, b] {
    if (PanelSelectLevel* p = self.get()) p->OnLevelButton(b);
  });
  if (Text* t = NumberText(made)) t->text = std::to_string(b + 1);
  // Refresh asks for buttons in ascending order, so an appended one lands at index b; a slot whose
  // reference is empty is refilled in place.
  if (b < int(_btnManager.size())) _btnManager[size_t(b)] = button;
  else _btnManager.push_back(button);
  return button;
}

void PanelSelectLevel::DrawButton(Button& button, int b, const LevelCatalogue& levels) {
  GameObject* o = button.gameObject();
  Text* number = NumberText(o);
  // Buttons are reused, so the number hidden while a level was locked must come back before the
  // lock is checked again.
  if (number) number->gameObject()->SetActive(true);
  ShowMarker(o, false);
  const bool unlocked = levels.IsUnlocked(b);
  if (auto* image = o->GetComponent<Image>()) image->sprite = unlocked ? _imageLevelUnlock : _imageLevelLock;
  button.interactable = unlocked;
  if (!unlocked && number) number->gameObject()->SetActive(false);
  // A tick on a won level; the newest keeps its star alone, until the whole campaign is won.
  const bool solved = unlocked && (b != levels.NewestLevel() || CampaignWon(levels)) && _solved.count(b);
  for (GameObject* c : o->children())
    if (c->name() == "Solved") c->SetActive(solved);
}

void PanelSelectLevel::Refresh() {
  if (!engine()) return;
  LevelCatalogue* levels = Found(*engine(), catalogue.get());
  if (!levels) return;
  // Everything won: the last level stands as the newest and stays selected, but with its
  // tick instead of the star, as every other won level.
  const int newest = levels->NewestLevel();
  const bool allWon = CampaignWon(*levels);
  std::function<void(const std::string&)> onFault;
  // Faults in the stored solved set are logged on the first refresh alone; later ones pass an
  // empty function.
  if (!_solvedFaultsTold) onFault = [this](const std::string& m) { engine()->log().Error(m); };
  _solvedFaultsTold = true;
  _solved = SolvedLevels::Read(engine()->prefs(), levels->levelCount(), onFault);
  for (int b = 0; b < levels->levelCount(); ++b) {
    if ((b >= int(_btnManager.size()) || !_btnManager[size_t(b)]) && !MakeButton(b)) break;
    Button* button = _btnManager[size_t(b)].get();
    DrawButton(*button, b, *levels);
    if (b == newest) {
      _selectedBtn = button->gameObject()->GetComponent<Image>();
      ShowMarker(button->gameObject(), !allWon);
      // Opening the panel therefore replaces an earlier selection with the newest level. It must
      // happen before the stage label and PlaceButtons, which read the selection.
      levels->Select(b);
    }
  }
  SetStageText();

  const SelectedRow selected = PlaceButtons(*levels);
  if (RectTransform* page = _pageManager.get()) {
    // The layout is brought up to date before the page and view sizes are read for the scroll
    // position.
    LayoutRebuilder::ForceRebuildLayoutImmediate(page);
    if (ScrollRect* s = scrollRect.get()) {
      RectTransform* view = s->viewRect();
      const float content = page->size().y, shown = view ? view->size().y : 0;
      const float top = ScrollOffsetFor(selected.rowTop, selected.chapterTop, _headerTops, content, shown);
      s->SetVerticalNormalizedPosition(ScrollPositionAt(top, content, shown));
    }
  }
}

void PanelSelectLevel::OnLevelButton(int index) {
  // Loading comes first because the check below reads its outcome: a menu still shown means the
  // level was refused.
  ChangeLevelSelect(index, true);
  // The battle music for the board; a refused level leaves the player on the menu and its music.
  MenuManager* menu = Found(*engine(), MenuManager::Instance());
  if (!menu || !menu->isMenuShown()) PlaySound("m_bgm", true);
  gameObject()->SetActive(false);
}

void PanelSelectLevel::ChangeLevelSelect(int i, bool isLoadLevel) {
  LevelCatalogue* levels = Found(*engine(), catalogue.get());
  if (!levels || levels->levelCount() == 0) return;
  PlaySound("sfx_ui_popup_open", false);
  // From here on i is the index Select returned, which need not be the one asked for.
  i = levels->Select(i);
  // The old marker goes off before the new one comes on, so choosing the same level again leaves
  // it lit.
  if (Image* old = _selectedBtn.get()) ShowMarker(old->gameObject(), false);
  _selectedBtn = nullptr;
  if (i < int(_btnManager.size())) {
    if (Button* b = _btnManager[size_t(i)].get()) {
      _selectedBtn = b->GetComponent<Image>();
      ShowMarker(b->gameObject(), true);
    }
  }
  SetStageText();
  if (isLoadLevel)
    if (MenuManager* menu = Found(*engine(), MenuManager::Instance())) menu->LoadLevel(false);
}

}  // namespace gg
