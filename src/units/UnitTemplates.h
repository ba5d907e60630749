// The template objects units are copied from, made from the unit definitions, and the unit
// manager of the game-play scene set up with them.
//
// A unit template: the root carries the unit component of the definition's kind and the hit
// points (and, for a hero, its skill script); its first child "Model" carries the skeleton, the
// state holder, the animation driver and the skill starter, at local scale (0.5, 0.5, 1) (the
// skeletons are drawn at twice the cell size; turning a hero keeps y at 0.5). Heroes add a
// hidden stun mark, the turn icon and the direction arrow; enemies of the heart-showing kinds
// add the heart row above the model.
#pragma once
#include <string>

namespace gg {

class Engine;
class GameObject;
class SkillScriptTable;
class UnitLibrary;
class UnitManager;
struct UnitDefinition;

// Null (with *error set) when a hero names no skill script or its script or settings can't
// be applied. A hero gets its script through `scripts`, and the table's arrow motion on its
// direction arrow.
GameObject* MakeUnitTemplate(Engine& engine, const UnitDefinition& def, const SkillScriptTable& scripts,
                             std::string* error);
// The landing effect: a burst whose colour the landing hero chooses, switching itself off.
GameObject* MakeDeployFxTemplate(Engine& engine);
// Adds the unit manager and the creator to the scene being built, with a template for every
// definition of `library` (a unit whose template can't be made is logged and left out). The skill scripts are those of the table the library read with.
UnitManager* SetupUnits(Engine& engine, const UnitLibrary& library);
// The same with the engine's unit definitions (content/units), read with `scripts`.
UnitManager* SetupUnits(Engine& engine, const SkillScriptTable& scripts);

}  // namespace gg
