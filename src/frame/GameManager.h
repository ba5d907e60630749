// The holder of the phase of play, reachable from everywhere, and the few global settings
// made when the game-play scene starts (frame rate, screen never sleeps). Space reloads the
// boot scene.
#pragma once
#include <stdexcept>

#include "frame/GameState.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

// The phase, as a field that reports every write to the trace: other code assigns it
// directly, and a scripted run must see each of those writes.
class GameStateField {
 public:
  explicit GameStateField(Component* owner) : owner_(owner) {}
  GameStateField(const GameStateField&) = delete;
  GameStateField& operator=(GameState value);
  operator GameState() const { return value_; }  // NOLINT: read like the enum it holds
  GameState value() const { return value_; }
  void Rebind(Component* owner) { owner_ = owner; }

 private:
  Component* owner_;
  GameState value_ = GameState::GenerateGrid;
};

class GameManager : public ComponentT<GameManager> {
 public:
  GameManager() = default;
  GameManager(const GameManager& other) : ComponentT(other) { GameState = other.GameState.value(); }

  static GameManager* Instance() { return instance_.get(); }

  GameStateField GameState{this};

  // Stores the phase; SpawnHeroes..GameOver do nothing more (the hero bar is built when the
  // board announces the level loaded); anything else throws std::out_of_range for
  // "newState", the value already stored.
  void ChangeState(gg::GameState newState);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static inline Ref<GameManager> instance_;
};

}  // namespace gg
