// Deployment without a pointer: a digit picks the hero of that card of the bar (1 the
// leftmost), the arrow keys move a cell cursor drawn on the board, P or Return on the cursor
// places the picked hero there, or lifts the hero standing there and, pressed again on a free
// cell, moves it (its place in the strike order kept); T turns the hero on the cursor and
// Backspace sends it back to the bar. Every action goes through the same operations a finger
// takes, so the trace, the previews and undo see them as they see a pointer's.
//
// A game controller does the same: the d-pad moves the cursor; A on a free cell with nothing
// picked picks the first card with heroes left (LB / RB then pick the card before or after
// it), and A again places it; A on a hero lifts it, as P does; X turns, B sends back (or
// puts a picked card down).
//
// The cursor shows from the first of these keys until the level is left. The keys count
// only in calm deployment: no hero held by the pointer, nothing over the board. A placing
// that cannot be done (a taken or blocked cell, no hero picked), and T or Backspace with no
// hero on the cursor cell, are refused aloud.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class BaseHero;
class ButtonHero;
class EndPanel;
class HeroBar;
class HeroBarGestures;
class MenuManager;
class SpriteRenderer;
class Tile;

class KeyboardDeployment : public ComponentT<KeyboardDeployment> {
 public:
  static constexpr const char* kPickFirst = "Pick a hero first: press its card's number.";
  static constexpr const char* kNoHeroHere = "No hero stands here.";
  static constexpr const char* kBarEmpty = "Every hero is on the board.";

  Ref<MenuManager> menu;
  Ref<HeroBar> bar;                // the cards a digit picks, pulled as a finger pulls them
  Ref<HeroBarGestures> gestures;   // no keys while a card is held by the pointer
  Ref<EndPanel> endPanel;
  Ref<SpriteRenderer> cursor;  // world picture over the cursor cell, hidden until a key is used

  // A picked card or a lifted hero waits for P or Return, which then places instead of
  // fighting.
  bool waitingToPlace() const;
  // A card is picked: the controller's shoulder buttons choose among the cards, not undo.
  bool cardPicked() const { return bool(_picked); }
  // The cursor cell (column, row of the level text); meaningful once shown.
  int column() const { return _col; }
  int row() const { return _row; }

  void Update() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  bool Calm() const;
  // Off the board or out of deployment: no cursor, nothing picked or lifted.
  void Reset();
  void Move(int dc, int dr);
  void Pick(int card);
  void Place();
  // The controller's A: place what waits, lift a hero, or pick the first card.
  void PadPress();
  // Picks the card `step` places after the picked one (wrapping), or the first when none is.
  void PickAlong(int step);
  void TurnHere();
  void SendBackHere();
  Tile* CursorTile() const;
  void ShowCursor();
  void Unpick();
  // Tells the play events that `action` on the cursor cell was refused, and why.
  void Refuse(const char* action, const char* reason);

  Ref<ButtonHero> _picked;
  Ref<BaseHero> _lifted;
  int _col = 0, _row = 0;
  bool _shown = false;
  bool _wasCalm = false;  // Calm() on the frame before
};

}  // namespace gg
