// The level catalogue, its button grid and the selection.
#include "frame/PanelSelectLevel.h"

#include <algorithm>
#include <cstdlib>

#include "frame/Collaborator.h"
#include "frame/ISoundPlayer.h"
#include "frame/LevelFileName.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "screens/MenuManager.h"

namespace gg {

namespace {

// The search includes inactive children, because Refresh() switches the number off on locked
// buttons and must find it again when the level unlocks.
Text* NumberText(GameObject* button) { return button->GetComponentInChildren<Text>(true); }

// Goes by position, not by name: putting another child first in the template would make that child
// the one shown and hidden as the marker.
GameObject* Marker(GameObject* button) {
  auto kids = button->children();
  return kids.empty() ? nullptr : kids.front();
}

void ShowMarker(GameObject* button, bool show) {
  if (GameObject* m = button ? Marker(button) : nullptr) m->SetActive(show);
}

void PlaySound(Engine& e, const char* name, bool isBG) {
  if (auto* sound = FindCollaborator<ISoundPlayer>(e)) sound->PlaySound(name, isBG, false);
}

}  // namespace

// A duplicate panel stops here, as its object is already being destroyed; reading the catalogue
// again would only repeat the log messages.
void PanelSelectLevel::Awake() {
  if (!Register()) return;
  Init();
}

// Progress can change while the panel is hidden, so each showing redraws the locks and moves the
// selection back to the newest level.
void PanelSelectLevel::OnEnable() { Refresh(); }

void PanelSelectLevel::RemapRefs(RefRemapper& m) {
  m(_btnLevel);
  m(_pageManager);
  m(stageText);
  m(scrollRect);
  m(_selectedBtn);
  for (auto& b : _btnManager) m(b);
}

void PanelSelectLevel::Init() {
  struct Numbered {
    long number;
    TextAsset asset;
  };
  std::vector<Numbered> found;
  for (TextAsset& a : engine()->resources().LoadAllText("Levels", {".json"})) {
    long n = 0;
    const LevelFileName::Kind kind = LevelFileName::Read(a.name, &n);
    if (kind == LevelFileName::Kind::LeadingZero) {
      // One number is one stage: "07" would stand beside "7".
      engine()->log().Error("Level file " + a.file.string() + " is left out: its name is stage " +
                            LevelFileName::Canonical(a.name) + " written with leading zeros (name it " +
                            LevelFileName::Canonical(a.name) + ".json)");
      continue;
    }
    if (kind != LevelFileName::Kind::Stage) {
      engine()->log().Error("Level file " + a.file.string() + " is left out: its name is not a decimal number");
      continue;
    }
    found.push_back({n, std::move(a)});
  }
  // Sorting by value puts 2 before 10, which text order would not. Gaps close up: files 1, 2 and 5
  // become indices 0, 1 and 2, shown as stages 1, 2 and 3.
  std::stable_sort(found.begin(), found.end(), [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
  levels.clear();
  for (Numbered& n : found) levels.push_back(std::move(n.asset));
  if (levels.empty()) engine()->log().Error("No level files found under " + engine()->resources().Folder("Levels").string());
  // Must follow the filling of `levels`, since the stored progress is clamped to its size.
  _selectedLevel = NewestLevel();
  SetStageText();
}

// With 12 levels, a stored 15 reads as 12 and -3 reads as 0. Without an engine the progress is 0.
int PanelSelectLevel::StoredProgress() const {
  const int stored = engine() ? engine()->prefs().GetInt("Level", 0) : 0;
  return std::clamp(stored, 0, levelCount());
}

// With 12 levels all won, 12 becomes 11. The inner max keeps the upper bound at 0 for an empty
// catalogue, since std::clamp is undefined when its bounds cross.
int PanelSelectLevel::NewestLevel() const { return std::clamp(StoredProgress(), 0, std::max(0, levelCount() - 1)); }

// The pointer leads into `levels`, so it must not be kept across another Init().
const TextAsset* PanelSelectLevel::currentLevelJson() const {
  if (_selectedLevel < 0 || _selectedLevel >= levelCount()) return nullptr;
  return &levels[size_t(_selectedLevel)];
}

void PanelSelectLevel::SetStageText() {
  if (Text* t = stageText.get()) t->text = "Stage " + std::to_string(_selectedLevel + 1);
}

// 1 is the top and 0 the bottom. Level 9 lies in row 9 / 4 = 2 by integer division; in a container
// 2100 high that gives 1 - 840 / 2100 = 0.6.
float PanelSelectLevel::ScrollPositionFor(int level, float contentHeight) {
  if (contentHeight <= 0) return 0;
  float p = 1 - float(level / kButtonsPerRow) * kRowHeight / contentHeight;
  return p < 0 ? 0 : p;
}

void PanelSelectLevel::Refresh() {
  if (!engine()) return;
  // Everything won: the last level stands as the newest, so one button is always marked.
  const int newest = NewestLevel();
  const int unlockedBelow = StoredProgress();
  RectTransform* page = _pageManager.get();
  Button* tpl = _btnLevel.get();

  for (int b = 0; b < levelCount(); ++b) {
    // Existing buttons are reused. One whose object has gone is replaced in its own slot, so
    // position b always belongs to level b.
    if (b >= int(_btnManager.size()) || !_btnManager[size_t(b)]) {
      if (!tpl || !page) break;
      GameObject* made = engine()->Instantiate(tpl->gameObject(), transform()->position(), 0, page->gameObject());
      made->SetName("level " + std::to_string(b + 1));
      auto* button = made->GetComponent<Button>();
      // The listener holds a Ref instead of `this`, so a click after the panel is destroyed does
      // nothing.
      Ref<PanelSelectLevel> self = this;
      button->onClick.AddListener([self, b] {
        if (PanelSelectLevel* p = self.get()) p->OnLevelButton(b);
      });
      if (Text* t = NumberText(made)) t->text = std::to_string(b + 1);
      if (b < int(_btnManager.size())) _btnManager[size_t(b)] = button;
      else _btnManager.push_back(button);
    }
    Button* button = _btnManager[size_t(b)].get();
    GameObject* o = button->gameObject();
    Text* number = NumberText(o);
    // Switched on first because an earlier refresh may have hidden it while the level was locked.
    if (number) number->gameObject()->SetActive(true);
    ShowMarker(o, false);
    auto* image = o->GetComponent<Image>();
    // With progress 3 of 12, indices 0 to 2 pass the first test, index 3 passes as the newest, and
    // 4 onwards stay locked.
    bool unlocked = b < unlockedBelow || b == newest;
    if (image) image->sprite = unlocked ? _imageLevelUnlock : _imageLevelLock;
    button->interactable = unlocked;
    if (!unlocked && number) number->gameObject()->SetActive(false);
    if (b == newest) {
      _selectedBtn = image;
      ShowMarker(o, true);
      _selectedLevel = b;
    }
  }
  SetStageText();

  if (page) {
    // New buttons change the container's height, so the layout is rebuilt before that height is
    // read for the scroll position.
    LayoutRebuilder::ForceRebuildLayoutImmediate(page);
    if (ScrollRect* s = scrollRect.get()) s->SetVerticalNormalizedPosition(ScrollPositionFor(_selectedLevel, page->size().y));
  }
}

// The load comes first because its outcome shows in whether the menu is still up. The panel closes
// either way.
void PanelSelectLevel::OnLevelButton(int index) {
  ChangeLevelSelect(index, true);
  // The battle music for the board; a refused level leaves the player on the menu and its music.
  MenuManager* menu = Found(*engine(), MenuManager::Instance());
  if (!menu || !menu->isMenuShown()) PlaySound(*engine(), "m_bgm", true);
  gameObject()->SetActive(false);
}

// Doesn't look at locks, which are enforced only by the buttons being uninteractable, and doesn't
// change the stored progress.
void PanelSelectLevel::ChangeLevelSelect(int i, bool isLoadLevel) {
  if (levelCount() == 0) return;
  i = std::clamp(i, 0, levelCount() - 1);
  PlaySound(*engine(), "sfx_ui_popup_open", false);
  if (Image* old = _selectedBtn.get()) ShowMarker(old->gameObject(), false);
  _selectedBtn = nullptr;
  // Before the first refresh there are no buttons; the selection still moves, just without a
  // marker.
  if (i < int(_btnManager.size())) {
    if (Button* b = _btnManager[size_t(i)].get()) {
      _selectedBtn = b->GetComponent<Image>();
      ShowMarker(b->gameObject(), true);
    }
  }
  // Set before LoadLevel, because the board loads whichever level is selected.
  _selectedLevel = i;
  SetStageText();
  if (isLoadLevel)
    if (MenuManager* menu = Found(*engine(), MenuManager::Instance())) menu->LoadLevel(false);
}

}  // namespace gg
