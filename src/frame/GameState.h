// The phase of play. Values are stored and compared as 32-bit integers.
#pragma once
#include <cstdint>

namespace gg {

enum class GameState : int32_t {
  GenerateGrid = 0,  // initial; the board is being built
  SpawnHeroes = 1,   // the board is ready; the hero bar is being built
  SpawnEnemies = 2,  // declared, never entered
  HeroesTurn = 3,    // deployment
  BattleTurn = 4,    // heroes act one after another
  Pause = 5,         // declared, never entered
  GameOver = 6,      // judged, or back at the menu
};

// "HeroesTurn" for GameState::HeroesTurn; the number in decimal for values outside the set.
const char* GameStateName(GameState state);

}  // namespace gg
