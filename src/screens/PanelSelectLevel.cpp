// The level-select panel: its button grid, the marker and the stage label.
#include "screens/PanelSelectLevel.h"

#include "audio/SoundManager.h"
#include "frame/Collaborator.h"
#include "frame/LevelCatalogue.h"
#include "platform/Engine.h"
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

Text* NumberText(GameObject* button) { return button->GetComponentInChildren<Text>(true); }

GameObject* Marker(GameObject* button) {
  auto kids = button->children();
  return kids.empty() ? nullptr : kids.front();
}

void ShowMarker(GameObject* button, bool show) {
  if (GameObject* m = button ? Marker(button) : nullptr) m->SetActive(show);
}

}  // namespace

void PanelSelectLevel::Awake() {
  if (!Register()) return;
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
  for (auto& b : _btnManager) m(b);
}

void PanelSelectLevel::PlaySound(const char* name, bool isBG) {
  if (SoundManager* s = Found(*engine(), sound.get())) s->PlaySound(name, isBG, false);
}

void PanelSelectLevel::SetStageText() {
  const LevelCatalogue* levels = catalogue.get();
  if (Text* t = stageText.get()) t->text = "Stage " + std::to_string((levels ? levels->selectedLevel() : 0) + 1);
}

float PanelSelectLevel::ScrollPositionFor(int level, float contentHeight) {
  if (contentHeight <= 0) return 0;
  float p = 1 - float(level / kButtonsPerRow) * kRowHeight / contentHeight;
  return p < 0 ? 0 : p;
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
  if (b < int(_btnManager.size())) _btnManager[size_t(b)] = button;
  else _btnManager.push_back(button);
  return button;
}

void PanelSelectLevel::DrawButton(Button& button, int b, const LevelCatalogue& levels) {
  GameObject* o = button.gameObject();
  Text* number = NumberText(o);
  if (number) number->gameObject()->SetActive(true);
  ShowMarker(o, false);
  const bool unlocked = levels.IsUnlocked(b);
  if (auto* image = o->GetComponent<Image>()) image->sprite = unlocked ? _imageLevelUnlock : _imageLevelLock;
  button.interactable = unlocked;
  if (!unlocked && number) number->gameObject()->SetActive(false);
}

void PanelSelectLevel::Refresh() {
  if (!engine()) return;
  LevelCatalogue* levels = Found(*engine(), catalogue.get());
  if (!levels) return;
  // Everything won: the last level stands as the newest, so one button is always marked.
  const int newest = levels->NewestLevel();
  for (int b = 0; b < levels->levelCount(); ++b) {
    if ((b >= int(_btnManager.size()) || !_btnManager[size_t(b)]) && !MakeButton(b)) break;
    Button* button = _btnManager[size_t(b)].get();
    DrawButton(*button, b, *levels);
    if (b == newest) {
      _selectedBtn = button->gameObject()->GetComponent<Image>();
      ShowMarker(button->gameObject(), true);
      levels->Select(b);
    }
  }
  SetStageText();

  if (RectTransform* page = _pageManager.get()) {
    LayoutRebuilder::ForceRebuildLayoutImmediate(page);
    if (ScrollRect* s = scrollRect.get())
      s->SetVerticalNormalizedPosition(ScrollPositionFor(levels->selectedLevel(), page->size().y));
  }
}

void PanelSelectLevel::OnLevelButton(int index) {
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
  i = levels->Select(i);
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
