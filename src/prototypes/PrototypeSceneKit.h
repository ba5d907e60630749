// What every prototype test scene shares: its camera, its title line with a hint of what to
// do, and the unit creator holding one unit template per faction (hero, enemy, citizen) for
// the scenes that line units up outside a board.
#pragma once
#include <string>

#include "platform/Math.h"

namespace gg {

class Camera;
class CreaterController;
class Engine;
class GameObject;
class SpriteRenderer;

// The main camera looking at `centre`, showing `orthographicSize` units above and below it.
Camera* MakePrototypeCamera(Engine& engine, Vec2 centre, float orthographicSize, Color background);
// A title across the top of the screen and, unless empty, a smaller hint line beneath it.
void MakePrototypeTitle(Engine& engine, const std::string& title, const std::string& hint);
// A picture (content name, 100 pixels a world unit) drawn on `object` in that sorting layer.
SpriteRenderer* AddPrototypeSprite(Engine& engine, GameObject* object, const std::string& picture,
                                   const char* sortingLayer, int sortingOrder = 0);
// Grass cells, one world unit each, `columns` x `rows` with the cell (0, 0) centred at
// `topLeft` and rows going down, as on a board.
void MakeGrassFloor(Engine& engine, Vec2 topLeft, int columns, int rows);
// The unit creator of the scene being built, its `prefabFighter` filled by faction: entry 0
// a hero template, entry 1 an enemy template (with its heart row), entry 2 a citizen template.
// The templates carry no unit data; a unit made from one takes its look from SetInfo.
CreaterController* MakeFactionCreater(Engine& engine);

}  // namespace gg
