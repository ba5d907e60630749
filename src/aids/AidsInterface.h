// The player aids of the game-play scene: the tutorial manager with its description panel
// and pointing hand (steps from content/tutorial/steps.json), the hint controller, the hint
// button (object "hint", on the board's controls) with its stock label, and the out-of-hints
// popup with the daily countdown and its "hintOk" button.
#pragma once

namespace gg {

class Engine;
class GameObject;
class LevelCatalogue;
class TutorialManager;

// `boardControls` is the interface object shown with the board (hidden with the start
// menu); the hint button goes under it, or on a canvas of its own when it is absent. The
// unit manager of the scene, when there is one, gets the hint button's open/close
// animation, which it shrinks when deployment starts and toggles when the battle starts.
// The lessons and the hints read the selected level from `catalogue`.
TutorialManager* BuildAidsInterface(Engine& engine, GameObject* boardControls, LevelCatalogue* catalogue);

}  // namespace gg
