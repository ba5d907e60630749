// The end-of-level panel of the game-play scene, made in code and handed to the menu: a
// dimmed screen with the frame, the animated title and its word, the stage line, the reason
// line, and the menu, replay and next buttons; plus the win and lose looks.
#pragma once

namespace gg {

class Engine;
class MenuManager;

// On a canvas of its own above the board, the menus and the level-select panel, below the
// notices. Starts hidden.
void BuildEndPanel(Engine& engine, MenuManager* menu);

}  // namespace gg
