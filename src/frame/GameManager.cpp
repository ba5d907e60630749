// Phase changes and the game-play scene's global settings.
#include "frame/GameManager.h"

#include <string>

#include "platform/Engine.h"

namespace gg {

const char* GameStateName(gg::GameState state) {
  switch (state) {
    case GameState::GenerateGrid: return "GenerateGrid";
    case GameState::SpawnHeroes: return "SpawnHeroes";
    case GameState::SpawnEnemies: return "SpawnEnemies";
    case GameState::HeroesTurn: return "HeroesTurn";
    case GameState::BattleTurn: return "BattleTurn";
    case GameState::Pause: return "Pause";
    case GameState::GameOver: return "GameOver";
  }
  return "?";
}

// The value is stored before the trace is consulted, so the phase changes even with no owner, no
// engine or tracing off.
GameStateField& GameStateField::operator=(gg::GameState value) {
  value_ = value;
  if (owner_ && owner_->engine() && owner_->engine()->trace().enabled()) {
    int32_t v = int32_t(value);
    // GameStateName gives "?" outside 0 to 6, so such values are traced as numbers instead: 9 is
    // written as "9", while 3 is written as "HeroesTurn".
    bool known = v >= 0 && v <= 6;
    owner_->engine()->trace().Emit("state", {{"value", known ? GameStateName(value) : std::to_string(v)}});
  }
  return *this;
}

void GameManager::ChangeState(gg::GameState newState) {
  // This goes through GameStateField's assignment, so the change is traced before the switch can
  // throw. GenerateGrid is not among the cases: passing it stores 0, then throws with "newState:
  // 0".
  GameState = newState;
  switch (newState) {
    case GameState::SpawnEnemies:
    case GameState::HeroesTurn:
    case GameState::BattleTurn:
    case GameState::Pause:
    case GameState::GameOver:
      return;
    case GameState::SpawnHeroes:
      return;
    default:
      throw std::out_of_range("newState: " + std::to_string(int32_t(newState)));
  }
}

void GameManager::Awake() {
  GameState.Rebind(this);
  // The manager that woke last is the one Instance() returns.
  instance_ = this;
}

void GameManager::Start() {
  engine()->time().targetFrameRate = 120;
  engine()->time().sleepTimeout = -1;  // never sleep
}

void GameManager::Update() {
  if (engine()->input().GetKeyDown("space")) engine()->scenes().LoadScene(0, LoadSceneMode::Single);
}

}  // namespace gg
