// The game-play screens' keys (see BoardKeys.h).
#include "screens/BoardKeys.h"

#include "board/GridManager.h"
#include "frame/Collaborator.h"
#include "frame/GameManager.h"
#include "frame/PlayEvents.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"
#include "play/PlayContext.h"
#include "screens/EndPanel.h"
#include "screens/HeroBar.h"
#include "screens/HeroBarGestures.h"
#include "screens/KeyboardDeployment.h"
#include "screens/MenuManager.h"
#include "units/BaseHero.h"
#include "units/DeploymentOnBoard.h"
#include "units/UnitManager.h"

namespace gg {

void BoardKeys::UndoDeployment(bool redo) {
  Engine& e = *engine();
  const MenuManager* m = Found(e, menu.get());
  HeroBar* heroBar = Found(e, bar.get());
  const HeroBarGestures* held = gestures.get();
  const EndPanel* end = endPanel.get();
  UnitManager* units = Found(e, UnitManager::Instance());
  GridManager* grid = GridManager::Instance();
  const GameManager* gm = GameManager::Instance();
  if (!m || !heroBar || !units || !grid || !gm || gm->GameState != GameState::HeroesTurn || units->SelectedHero ||
      m->isMenuShown() || (end && end->isShown()) || (held && held->isHold))
    return;
  const rules::RulesBoard* rules = units->LevelRules();
  if (!rules) return;
  rules::Deployment to;
  if (!(redo ? units->history.Redo(&to) : units->history.Undo(&to))) {
    // Only a key gets here: the buttons cannot be pressed while there is nothing to do.
    PlayEventData refused{PlayEvent::Refused};
    refused.action = redo ? "redo" : "undo";
    refused.reason = redo ? kNothingToRedo : kNothingToUndo;
    const PlayContext* play = m->play.get();
    if (PlayEvents* hub = play ? play->events.get() : nullptr) hub->Announce(refused);
    return;
  }
  e.trace().Emit(redo ? "redo" : "undo");
  units->RemoveAllHero();
  DeploymentOnBoard::Restore(to, *rules, *units, *grid, [heroBar](int id) { return heroBar->PullFromBar(id); });
}

namespace {

// A key standing in for a click on a live, usable button: its own command runs, as for a
// finger. False when no such button is up.
bool PressNamedButton(Engine& e, const char* name) {
  UISystem* ui = UISystem::Find(e);
  GameObject* o = ui ? ui->FindButton(name) : nullptr;
  Button* b = o && o->activeInHierarchy() ? o->GetComponent<Button>() : nullptr;
  if (!b || !b->IsInteractable()) return false;
  b->onClick.Invoke();
  return true;
}

}  // namespace

void BoardKeys::Handle() {
  Engine& e = *engine();
  const Input& in = e.input();
  MenuManager* m = Found(e, menu.get());
  if (!m) return;
  EndPanel* end = endPanel.get();
  GameObject* levels = m->_selecteLevelPanel.get();
  const bool endShown = end && end->isShown();
  const bool levelsShown = levels && levels->activeInHierarchy();
  // The board's own keys, while nothing lies over it.
  const bool onBoard = !endShown && !levelsShown && !m->isMenuShown();
  // With Ctrl held only the undo shortcuts count (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z).
  if (in.GetCtrl()) {
    if (in.GetKeyDown("z")) UndoDeployment(in.GetShift());
    if (in.GetKeyDown("y")) UndoDeployment(true);
    return;
  }
  const KeyboardDeployment* keys = keyboard.get();
  const bool placing = keys && keys->waitingToPlace();
  if (in.GetKeyDown("m")) PressNamedButton(e, "music");
  if (in.GetKeyDown("s")) PressNamedButton(e, "sound");
  if (onBoard && ((in.GetKeyDown("return") && !placing) || in.GetKeyDown("f") || in.GetPadDown("start")))
    PressNamedButton(e, "fight");
  if (onBoard && (in.GetKeyDown("h") || in.GetPadDown("y"))) PressNamedButton(e, "hint");
  // The end panel by controller: A or Start goes on to the next stage (while Next can be
  // used), X tries again.
  if (endShown && (in.GetPadDown("a") || in.GetPadDown("start"))) PressNamedButton(e, "next");
  if (endShown && in.GetPadDown("x")) {
    end->EndPanelRetry();
    return;
  }
  if (in.GetKeyDown("escape") || in.GetPadDown("back")) {
    if (levelsShown) m->SetPanelLevelSelect();
    else if (endShown) end->EndPanelMenu();
    else if (!m->isMenuShown()) PressNamedButton(e, "menu");
    return;
  }
  if (in.GetKeyDown("z")) UndoDeployment(in.GetShift());
  if (in.GetKeyDown("y")) UndoDeployment(true);
  // The shoulder buttons choose among the cards while one is picked (KeyboardDeployment).
  if (!(keys && keys->cardPicked())) {
    if (in.GetPadDown("lb")) UndoDeployment(false);
    if (in.GetPadDown("rb")) UndoDeployment(true);
  }
  if (!in.GetKeyDown("r")) return;
  if (endShown) {
    end->EndPanelRetry();
    return;
  }
  const GameManager* gm = GameManager::Instance();
  UnitManager* units = UnitManager::Instance();
  if (!gm || gm->GameState != GameState::HeroesTurn || m->isMenuShown() || !units || units->SelectedHero) return;
  // The level afresh is one more step of this deployment: undo brings the board back.
  const DeploymentHistory steps = units->history;
  m->LoadLevelAgain();
  if (gm->GameState == GameState::HeroesTurn) units->history = steps;
}

void BoardKeys::RemapRefs(RefRemapper& m) {
  m(menu);
  m(endPanel);
  m(bar);
  m(gestures);
  m(keyboard);
}

}  // namespace gg
