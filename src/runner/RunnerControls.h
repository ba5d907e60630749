// What the runner's game commands share: the play context of the game-play scene, through
// which they reach the board, the units and the level catalogue; reaching a control the way
// a finger would — its screen point, checked against what of the interface covers it,
// scrolled into view first when it sits in a scroll view — and the screen point of a board
// cell.
#pragma once
#include <string>

#include "platform/Math.h"

namespace gg {

class GameObject;
class PlayContext;
class RectTransform;
class ScriptRunner;
class ScrollRect;

// The play context of the loaded game-play scene; null, and logged ("PlayContext == null"),
// when no loaded scene has one.
PlayContext* ActivePlay(ScriptRunner& r);

bool IsWithin(const GameObject* object, const GameObject* root);
// The screen centre of `object` when the pointer would land on it there; otherwise false
// with *error naming `what` and what covers it.
bool UncoveredCenter(ScriptRunner& r, GameObject* object, const std::string& what, Vec2* at, std::string* error);
// Press and release on `object`'s uncovered centre.
bool ClickAt(ScriptRunner& r, GameObject* object, const std::string& what, std::string* error);
// Scrolls the view along its scrolling axes until `box` lies inside its viewport.
void ScrollIntoView(ScriptRunner& r, ScrollRect* scroll, RectTransform* box);
// The screen point of board cell (column c, row) of the level text, when the cell is on the
// board and nothing of the interface covers it.
bool BoardCellPoint(ScriptRunner& r, int c, int row, Vec2* at, std::string* error);

}  // namespace gg
