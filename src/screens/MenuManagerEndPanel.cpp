// The end-of-level panel: the reveal once the last hero has acted, the judgement, the
// progress rule, the win and lose looks, the animated title and the panel's buttons.
//
// Progress: the stored "Level" (newest unlocked index) grows only here, by one, when the
// level just won is that newest level. The Next button is usable after a win, or whenever
// the level played is older than the newest one (read before a win raises it).
#include <algorithm>

#include "aids/TutorialManager.h"
#include "audio/SoundManager.h"
#include "board/GridManager.h"
#include "frame/GameManager.h"
#include "frame/Collaborator.h"
#include "frame/LevelCatalogue.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "screens/ButtonHero.h"
#include "screens/MenuManager.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "units/BaseHero.h"
#include "units/UnitManager.h"

namespace gg {

void MenuManager::ShowEndGamePanel() {
  StartRoutine(EndGamePanelReveal());
  if (TutorialManager* tut = Found(*engine(), lessons.get())) {
    tut->offTutStep(1);
    tut->EndOfLevel();
  }
}

Routine MenuManager::EndGamePanelReveal() {
  co_await WaitSeconds{kEndPanelDelay};
  co_await WaitUntil{[this] { return !isShowingNotice(); }};
  Engine& e = *engine();

  if (AdManager* ads = Found(e, AdManager::Instance())) {
    ads->HideBanner();
    ads->ShowNativeAd();
  }

  std::string reason = "Null Enemy!";
  bool victory = false;
  if (UnitManager* units = Found(e, UnitManager::Instance())) victory = units->checkVictory(reason);

  const LevelCatalogue* levels = Found(e, catalogue.get());
  const int selected = levels ? levels->selectedLevel() : 0;
  const int stored = levels ? levels->StoredProgress() : std::max(0, e.prefs().GetInt("Level", 0));
  if (Button* next = NextLevelButton.get()) next->interactable = victory || selected < stored;

  FirebaseManager* analytics = Found(e, FirebaseManager::Instance());
  if (victory) {
    if (analytics) analytics->LogFireBase("win_level", "level_win", selected);
    ApplyEndLook(1);
    // A designer's own board stands in for the selected stage but is not that stage.
    const GridManager* grid = GridManager::Instance();
    if (stored == selected && !(grid && grid->isOwnLevel())) e.prefs().SetInt("Level", stored + 1);
  } else {
    if (analytics) analytics->LogFireBase("fail_level", "level_fail", selected);
    ApplyEndLook(0);
  }

  if (Text* t = notiText.get()) t->text = reason;
  if (Text* t = EndGame_Stage.get()) t->text = "Stage " + std::to_string(selected + 1);
  // The board's controls are of no use under the panel (and share the name "menu" with its
  // button); every way out of the panel brings them back or shows the start menu.
  if (GameObject* board = _boardPanel.get()) board->SetActive(false);
  if (GameObject* panel = EndGame_Panel.get()) panel->SetActive(true);

  if (SkeletonGraphic* title = EndGame_Title.get()) {
    title->Clear();
    title->Initialize();
    title->gameObject()->SetActive(true);
    title->SetAnimation(victory ? "win" : "lose", false);
    title->AddAnimation(victory ? "win_loop" : "lose_loop", true, 0);
  }

  if (SoundManager* s = Found(e, sound.get())) s->PlaySound(victory ? "sfx_ui_victory" : "sfx_ui_defeat", false, true);
  e.trace().Emit("panel", {{"name", "end"}, {"won", victory}, {"reason", reason}});
}

void MenuManager::ApplyEndLook(size_t i) {
  if (SkeletonGraphic* title = EndGame_Title.get())
    if (i < EndGame_Title_Image.size()) title->skeletonDataName = EndGame_Title_Image[i];
  if (i >= spriteWin_Lose.size()) return;
  const itemEndGamePanel& look = spriteWin_Lose[i];
  if (Image* img = notiFrame.get()) img->sprite = look.notiFrame;
  if (Image* img = btnMenu.get()) img->sprite = look.btnMenu;
  if (Image* img = btnPlay.get()) img->sprite = look.btnPlay;
  if (Image* img = btnReplay.get()) img->sprite = look.btnReplay;
  if (Text* t = notiText.get()) {
    t->color = look.textColor;
    if (auto* outline = t->GetComponent<Outline>()) outline->effectColor = look.outLineTextColor;
    if (auto* shadow = t->GetComponent<Shadow>()) shadow->effectColor = look.outLineTextColor;
  }
  if (Text* word = EndGame_Word.get()) word->text = look.titleText;
}

void MenuManager::HideEndGamePanel() {
  if (GameObject* panel = EndGame_Panel.get()) panel->SetActive(false);
  if (SoundManager* s = Found(*engine(), sound.get())) s->PlayUIClick();
}

void MenuManager::EndPanelReplay() {
  HideEndGamePanel();
  LoadLevel(false);
}

void MenuManager::EndPanelRetry() {
  Engine& e = *engine();
  UnitManager* units = Found(e, UnitManager::Instance());
  if (!units) return;
  const DeploymentRecord record = units->lastFight;
  e.trace().Emit("retry");
  HideEndGamePanel();
  LoadLevel(false);
  GridManager* grid = GridManager::Instance();
  GameManager* gm = GameManager::Instance();
  if (!grid || !gm || gm->GameState != GameState::HeroesTurn) return;
  record.Restore(*units, *grid, [this](int id) { return PullFromBar(id); });
}

BaseHero* MenuManager::PullFromBar(int id) {
  UnitManager* units = Found(*engine(), UnitManager::Instance());
  if (!units) return nullptr;
  for (ButtonHero* b : heroButtons()) {
    if (!b->gameObject()->activeSelf() || b->IDHero() != id) continue;
    b->CreateHero();
    RebuildBarLayout();
    return units->SelectedHero.get();
  }
  return nullptr;
}

void MenuManager::UndoDeployment(bool redo) {
  Engine& e = *engine();
  UnitManager* units = Found(e, UnitManager::Instance());
  GridManager* grid = GridManager::Instance();
  const GameManager* gm = GameManager::Instance();
  GameObject* panel = EndGame_Panel.get();
  if (!units || !grid || !gm || gm->GameState != GameState::HeroesTurn || units->SelectedHero || isMenuShown() ||
      (panel && panel->activeInHierarchy()) || isHold)
    return;
  DeploymentRecord to;
  if (!(redo ? units->history.Redo(&to) : units->history.Undo(&to))) return;
  e.trace().Emit(redo ? "redo" : "undo");
  units->RemoveAllHero();
  to.Restore(*units, *grid, [this](int id) { return PullFromBar(id); });
}

namespace {

// A key standing in for a click on a live, usable button: its own command runs, as for a
// finger. False when no such button is up.
bool PressButton(Engine& e, const char* name) {
  UISystem* ui = UISystem::Find(e);
  GameObject* o = ui ? ui->FindButton(name) : nullptr;
  Button* b = o && o->activeInHierarchy() ? o->GetComponent<Button>() : nullptr;
  if (!b || !b->IsInteractable()) return false;
  b->onClick.Invoke();
  return true;
}

}  // namespace

void MenuManager::DeploymentKeys() {
  Engine& e = *engine();
  const Input& in = e.input();
  GameObject* endPanel = EndGame_Panel.get();
  GameObject* levels = _selecteLevelPanel.get();
  const bool endShown = endPanel && endPanel->activeInHierarchy();
  const bool levelsShown = levels && levels->activeInHierarchy();
  // The board's own keys, while nothing lies over it.
  const bool onBoard = !endShown && !levelsShown && !isMenuShown();
  // With Ctrl held only the undo shortcuts count (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z).
  if (in.GetCtrl()) {
    if (in.GetKeyDown("z")) UndoDeployment(in.GetShift());
    if (in.GetKeyDown("y")) UndoDeployment(true);
    return;
  }
  const bool placing = keyboardPlacing && keyboardPlacing();
  if (in.GetKeyDown("m")) PressButton(e, "music");
  if (in.GetKeyDown("s")) PressButton(e, "sound");
  if (onBoard && ((in.GetKeyDown("return") && !placing) || in.GetKeyDown("f"))) PressButton(e, "fight");
  if (onBoard && in.GetKeyDown("h")) PressButton(e, "hint");
  if (in.GetKeyDown("escape")) {
    if (levelsShown) SetPanelLevelSelect();
    else if (endShown) EndPanelMenu();
    else if (!isMenuShown()) PressButton(e, "menu");
    return;
  }
  if (in.GetKeyDown("z")) UndoDeployment(in.GetShift());
  if (in.GetKeyDown("y")) UndoDeployment(true);
  if (!in.GetKeyDown("r")) return;
  GameObject* panel = EndGame_Panel.get();
  if (panel && panel->activeInHierarchy()) {
    EndPanelRetry();
    return;
  }
  const GameManager* gm = GameManager::Instance();
  const UnitManager* units = UnitManager::Instance();
  if (gm && gm->GameState == GameState::HeroesTurn && !isMenuShown() && units && !units->SelectedHero) LoadLevel(false);
}

void MenuManager::EndPanelNext() {
  HideEndGamePanel();
  LoadLevel(true);
}

void MenuManager::EndPanelMenu() {
  HideEndGamePanel();
  BackToMenu();
}

void MenuManager::RemapEndPanelRefs(RefRemapper& m) {
  m(EndGame_Title);
  m(EndGame_Panel);
  m(NextLevelButton);
  m(notiFrame);
  m(btnMenu);
  m(btnReplay);
  m(btnPlay);
  m(notiText);
  m(EndGame_Word);
  m(EndGame_Stage);
}

}  // namespace gg
