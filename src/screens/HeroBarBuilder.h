// The hero bar and the hero information panel of the game-play scene, made in code and
// handed to the menu: the scroll view of hero buttons along the bottom of the screen, the
// button template, and the information panel just above the bar.
#pragma once

namespace gg {

class Engine;
class GameObject;
class MenuManager;

// Builds into the board's controls (menu->_boardPanel, into its "HeroBar" backdrop when
// there is one, else a backdrop of its own) so the bar shows and hides with them; `canvas`
// holds it when the menu has no board controls.
void BuildHeroBar(Engine& engine, GameObject* canvas, MenuManager* menu);

}  // namespace gg
