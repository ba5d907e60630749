// The level commands, the start menu and the notices.
#include "screens/MenuManager.h"

#include "aids/TutorialManager.h"
#include "audio/SoundManager.h"
#include "board/GridManager.h"
#include "frame/Collaborator.h"
#include "frame/GameManager.h"
#include "frame/LevelCatalogue.h"
#include "frame/SolvedLevels.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Text.h"
#include "play/GeneratedPlay.h"
#include "play/PlayContext.h"
#include "screens/BoardKeys.h"
#include "screens/HeroBar.h"
#include "screens/HeroBarGestures.h"
#include "screens/PanelSelectLevel.h"
#include "units/UnitManager.h"

namespace gg {

void MenuManager::Awake() { instance_ = this; }

void MenuManager::Start() {
  // The panel starts live so that it builds its buttons once; the menu shows it on demand.
  if (GameObject* panel = _selecteLevelPanel.get()) panel->SetActive(false);
  if (GameObject* notice = _noticePanel.get()) notice->SetActive(false);
  ShowMenu(true);
}

void MenuManager::RemapRefs(RefRemapper& m) {
  m(play);
  m(_selecteLevelPanel);
  m(_menuPanel);
  m(_boardPanel);
  m(_noticePanel);
  m(_noticeText);
  m(lessons);
  m(sound);
  m(catalogue);
  m(levelSelect);
  m(generated);
  m(heroBar);
  m(heroBarGestures);
  m(endPanel);
  m(keys);
}

void MenuManager::Update() {
  if (BoardKeys* k = keys.get()) k->Handle();
  if (HeroBarGestures* g = heroBarGestures.get()) g->FollowPointer();
  TellSaveFailures();
  if (waitingForGenerated_) {
    GeneratedPlay* g = generated.get();
    if (!g || g->mode() == GeneratedPlay::Mode::Campaign) {
      waitingForGenerated_ = false;
    } else if (g->ready() || g->failed()) {
      waitingForGenerated_ = false;
      PlayGeneratedWhenMade();
    }
  }
}

void MenuManager::LeaveGenerated() {
  waitingForGenerated_ = false;
  if (GeneratedPlay* g = generated.get()) g->Leave();
}

void MenuManager::PlayDaily() {
  GeneratedPlay* g = Found(*engine(), generated.get());
  if (!g) return;
  g->StartDaily();
  PlayGeneratedWhenMade();
}

void MenuManager::PlayMorePuzzles(int difficulty) {
  GeneratedPlay* g = Found(*engine(), generated.get());
  if (!g) return;
  g->StartMore(difficulty);
  PlayGeneratedWhenMade();
}

void MenuManager::PlayGeneratedWhenMade() {
  GeneratedPlay* g = generated.get();
  if (!g) return;
  if (g->failed()) {
    ShowNotice(g->Title() + " could not be made.");
    g->Leave();
    return;
  }
  if (!g->ready()) {
    // The board (if any) stays until the level is made; the menu shows meanwhile.
    if (!waitingForGenerated_) ShowNotice("Making " + g->Title() + "...");
    waitingForGenerated_ = true;
    return;
  }
  if (GameObject* panel = _selecteLevelPanel.get()) panel->SetActive(false);
  LoadSelectedLevel();
  if (!isMenuShown()) PlayMusic("m_bgm");
}

void MenuManager::TellSaveFailures() {
  for (const std::string& reason : engine()->prefs().TakeNewFailureReasons()) ShowNotice(SaveFailureNotice(reason));
}

std::string MenuManager::SaveFailureNotice(const std::string& reason) {
  std::string why = reason;
  // "No space left on device" reads as part of the sentence; "EOF"-like capitals stay.
  if (why.size() > 1 && why[0] >= 'A' && why[0] <= 'Z' && why[1] >= 'a' && why[1] <= 'z') why[0] = char(why[0] - 'A' + 'a');
  return "Progress could not be saved (" + why + "). It is kept while the game runs.";
}

void MenuManager::ShowMenu(bool show) {
  if (GameObject* menu = _menuPanel.get()) menu->SetActive(show);
  if (GameObject* board = _boardPanel.get()) board->SetActive(!show);
}

bool MenuManager::isMenuShown() const {
  GameObject* menu = _menuPanel.get();
  return menu && menu->activeSelf();
}

void MenuManager::LoadLevel(bool isNext) {
  // Next after a generated level: the next "More puzzles" one; the daily has none.
  if (GeneratedPlay* g = generated.get(); isNext && g && g->mode() == GeneratedPlay::Mode::More) {
    g->NextMore();
    PlayGeneratedWhenMade();
    return;
  }
  if (GeneratedPlay* g = generated.get(); isNext && g && g->mode() == GeneratedPlay::Mode::Daily) {
    BackToMenu();
    return;
  }
  LeaveGenerated();
  const LevelCatalogue* levels = Found(*engine(), catalogue.get());
  // Next on the campaign's last stage, once it is won, goes on to generated levels (in a
  // scene that makes them).
  if (const GeneratedPlay* g = generated.get(); g && isNext && levels && levels->levelCount() > 0 &&
                                               levels->selectedLevel() + 1 == levels->levelCount() &&
                                               SolvedLevels::Read(engine()->prefs(), levels->levelCount()).count(levels->selectedLevel())) {
    PlayMorePuzzles(g->moreDifficulty());
    return;
  }
  if (isNext && levels) {
    const int stored = levels->StoredProgress();
    const int selected = levels->selectedLevel();
    const bool nextExists = selected + 1 < levels->levelCount();
    if (PanelSelectLevel* view = Found(*engine(), levelSelect.get()))
      view->ChangeLevelSelect(stored >= selected + 1 && nextExists ? selected + 1 : selected, false);
  }
  LoadSelectedLevel();
}

void MenuManager::LoadLevelAgain() { LoadSelectedLevel(true); }

void MenuManager::PlayerNewsetLevel() {
  LeaveGenerated();
  if (const LevelCatalogue* levels = Found(*engine(), catalogue.get()))
    if (PanelSelectLevel* view = Found(*engine(), levelSelect.get())) view->ChangeLevelSelect(levels->NewestLevel(), false);
  LoadSelectedLevel();
  // The battle music, as when a level is picked on the panel; a refused level keeps the menu's.
  if (!isMenuShown()) PlayMusic("m_bgm");
}

void MenuManager::LoadSelectedLevel(bool anotherTry) {
  LeaveLevelLessons();
  if (HeroBar* bar = Found(*engine(), heroBar.get())) bar->Clear();
  if (UnitManager* units = Found(*engine(), UnitManager::Instance())) units->DeleteUnits();
  GridManager* grid = Found(*engine(), GridManager::Instance());
  PlayContext* context = Found(*engine(), play.get());
  if (!grid || !context) return;
  std::string notice;
  if (!context->LoadSelectedLevel(&notice, anotherTry)) {
    // Refused: whatever board was up goes, and the player stays on (or returns to) the menu.
    grid->DestroyGrid();
    if (GameManager* gm = Found(*engine(), GameManager::Instance())) gm->GameState = GameState::GameOver;
    ShowMenu(true);
    ShowNotice(notice);
    return;
  }
  ShowMenu(false);
  if (!notice.empty()) ShowNotice(notice);
}

void MenuManager::SetPanelLevelSelect() {
  GameObject* panel = _selecteLevelPanel.get();
  if (!panel) return;
  panel->SetActive(!panel->activeSelf());
}

void MenuManager::BackToMenu() {
  waitingForGenerated_ = false;
  LeaveLevelLessons();
  PlayMusic("m_lobby");
  if (GridManager* grid = Found(*engine(), GridManager::Instance())) grid->DestroyGrid();
  // Assigned, not changed through ChangeState: no entry action runs.
  if (GameManager* gm = Found(*engine(), GameManager::Instance())) gm->GameState = GameState::GameOver;
  ShowMenu(true);
}

void MenuManager::LeaveLevelLessons() {
  if (TutorialManager* tut = Found(*engine(), lessons.get())) tut->LeaveLevel();
}

void MenuManager::PlayMusic(const char* name) {
  if (SoundManager* s = Found(*engine(), sound.get())) s->PlaySound(name, true, false);
}

void MenuManager::ShowNotice(const std::string& text) {
  if (text.empty()) return;
  // ---- aids: with the tutorial in the scene its panel is the one notice mechanism ----
  if (TutorialManager* tut = lessons.get()) {
    tut->showNoti(text);
    return;
  }
  engine()->trace().Emit("notice", {{"text", text}});
  if (Text* t = _noticeText.get()) t->text = text;
  GameObject* panel = _noticePanel.get();
  if (!panel) return;
  panel->SetActive(true);
  CancelInvoke("HideNotice");
  Ref<MenuManager> self = this;
  Invoke("HideNotice", kNoticeSeconds, [self] {
    if (MenuManager* m = self.get())
      if (GameObject* p = m->_noticePanel.get()) p->SetActive(false);
  });
}

bool MenuManager::holdsEndPanel() const {
  const TutorialManager* tut = lessons.get();
  return tut && tut->holdsEndPanel();
}

void MenuManager::CloseNoticeForEndPanel() {
  if (TutorialManager* tut = lessons.get()) tut->CloseNotice();
  if (GameObject* panel = _noticePanel.get()) {
    CancelInvoke("HideNotice");
    panel->SetActive(false);
  }
}

bool MenuManager::isShowingNotice() const {
  // ---- aids: what is still to show counts, so the end panel waits for it too ----
  if (const TutorialManager* tut = lessons.get()) return tut->isShowNoti() || tut->hasMoreToShow();
  GameObject* panel = _noticePanel.get();
  return panel && panel->activeSelf();
}

}  // namespace gg
