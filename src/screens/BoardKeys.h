// The keys of the game-play screens: M and S the music and sound buttons, Return or F
// Fight, H Hint, Escape closes what is open (the level panel, the end panel, the board);
// Z / Y (or Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z) undo and redo deployment; R is Try again while the
// end panel shows and the level afresh during calm deployment (a step undo takes back). A key stands in for a click on
// the live button, so it does exactly what a finger would. A game controller's buttons stand
// for keys: Start is Fight, Y Hint, Back Escape, LB / RB undo and redo (unless a card is
// picked); on the end panel A or Start is Next and X Try again.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class EndPanel;
class HeroBar;
class HeroBarGestures;
class KeyboardDeployment;
class MenuManager;
class RefRemapper;

class BoardKeys : public ComponentT<BoardKeys> {
 public:
  static constexpr const char* kNothingToUndo = "Nothing to undo.";
  static constexpr const char* kNothingToRedo = "Nothing to redo.";

  Ref<MenuManager> menu;
  Ref<EndPanel> endPanel;
  Ref<HeroBar> bar;
  Ref<HeroBarGestures> gestures;    // no undo while a bar button is held
  Ref<KeyboardDeployment> keyboard;  // Return places a key-picked hero instead of fighting; may be none

  // One frame of keys (the menu manager's per-frame step runs it, before the bar's gestures).
  void Handle();
  // Puts back the deployment before (or after) the last step; ignored outside calm deployment,
  // refused aloud when there is no such step.
  void UndoDeployment(bool redo);

  void RemapRefs(RefRemapper& m) override;
};

}  // namespace gg
