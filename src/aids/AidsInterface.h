// The player aids of the game-play scene: the tutorial manager with its description panel
// and pointing hand (steps from content/tutorial/steps.json), the hint controller, the hint
// button (object "hint", on the board's controls) with its stock label, and the out-of-hints
// popup with the daily countdown and its "hintOk" button.
#pragma once
#include "platform/Ref.h"

namespace gg {

class AdManager;
class Engine;
class FirebaseManager;
class GameObject;
class HintController;
class NoticePlacement;
class PlayContext;
class TutorialManager;
class UIOpenClose;

// The aids as built, joined to the scene's play once its context is filled.
struct AidsInterface {
  Ref<TutorialManager> lessons;
  Ref<HintController> hints;
  Ref<NoticePlacement> placement;  // of the lessons' panel
  Ref<UIOpenClose> hintButton;     // the hint button's open/close animation

  // Hands the aids the scene's play (the lessons listen to its events from here on, after
  // the listeners already subscribed) and the services they report to or keep clear of; the
  // unit manager gets the hint button's animation, which it shrinks when deployment starts
  // and toggles when the battle starts. Logs each part that is missing.
  void Join(PlayContext& play, FirebaseManager* analytics, AdManager* ads) const;
};

// `boardControls` is the interface object shown with the board (hidden with the start
// menu); the hint button goes under it, or on a canvas of its own when it is absent. The
// lessons and the hints read the selected level from the play context's catalogue (Join).
AidsInterface BuildAidsInterface(Engine& engine, GameObject* boardControls);

}  // namespace gg
