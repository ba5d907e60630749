// The end-of-level panel of the game-play scene, made in code and handed to the menu: a
// dimmed screen with the frame, the animated title and its word, the stage line, the reason
// line, and the menu, replay and next buttons; plus the win and lose looks.
#pragma once

namespace gg {

class Engine;
class MenuManager;
class NativeAdSlot;

// On a canvas of its own above the board, the menus and the level-select panel, below the
// notices. Starts hidden. Returns the native ad panel under it, for the ads manager.
NativeAdSlot* BuildEndPanel(Engine& engine, MenuManager* menu);

}  // namespace gg
