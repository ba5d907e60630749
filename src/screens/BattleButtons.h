// The Fight and Reset controls of the board: Fight gives the turn to the first hero
// (UnitManager::ChangeToSkillOf1(0)) once FightGate lets it, Reset sends every hero back to the bar
// (UnitManager::RemoveAllHero). Their objects are named "fight" and "reset".
#pragma once

namespace gg {

class Engine;
class GameObject;
class UnitManager;

// On a canvas of their own beneath the menus, so the start menu and the level panel cover
// them. Fight carries the open/close animation the unit manager drives when deployment
// starts (it grows in from nothing); Reset stays put (its command does nothing outside
// calm deployment).
GameObject* BuildBattleButtons(Engine& engine, UnitManager& units);

}  // namespace gg
