// What happens in a level, said once by the part it happens in and heard by every part that
// reacts: the board, the units and the skills announce; the sound, the lessons, the services
// and the screens listen. One hub per game-play scene, made with the scene and handed to the
// managers that announce (GridManager::events, UnitManager::events); nothing looks it up.
//
// Listeners are called in the order they subscribed, synchronously, inside Announce: the
// scene subscribes the sound before the lessons, so a cue is heard (and traced) before the
// lesson it opens, as the game has always done it. A listener keeps what it needs by Ref, so
// one whose object has gone simply does nothing.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Math.h"

namespace gg {

enum class PlayEvent {
  LevelLoaded,   // the board is built and the phase is SpawnHeroes; `level` is its index
  HeroPulled,    // a hero was taken from the bar and is held; `unit` is it
  HeroPlaced,    // a hero held from the bar was put on the board for the first time; `cell`
  HeroLanded,    // a hero came to rest on `cell` (the first placing and every move after it)
  HeroTurned,    // a placed hero was turned to face another way
  HeroSentBack,  // a hero went back to the bar
  CellPressed,   // the player pressed on a board cell
  Fight,         // Fight was pressed and the battle begins
  SkillStarted,  // `unit` starts its skill; `clip` is the skill's sound, may be empty
  Strike,        // `unit` is struck (a hero is stunned, any other unit loses health)
  UnitDied,      // the strike on `unit` was its last
  LevelEnded,    // the last hero has acted; the end panel comes
  Refused,       // the player's `action` was refused for `reason`; `at` the cell, if on the board
};

struct PlayEventData {
  explicit PlayEventData(PlayEvent k, Component* u = nullptr, Component* c = nullptr, Vec3 where = {})
      : kind(k), unit(u), cell(c), at(where) {}
  PlayEvent kind;
  Component* unit = nullptr;  // the unit concerned, when there is one
  Component* cell = nullptr;  // the tile concerned, when there is one
  Vec3 at{};                  // where on the board it happened (the unit's or cell's place)
  int level = -1;
  // A clip name to play: a view of a name kept elsewhere (a unit's data), read while the
  // event is announced; listeners that keep it copy it.
  std::string_view clip;
  // A refusal: what was refused ("drop", "place", "fight") and why, in a few words for the
  // player; views of texts that outlive the announcement.
  std::string_view action, reason;
};

class PlayEvents : public ComponentT<PlayEvents> {
 public:
  using Listener = std::function<void(const PlayEventData&)>;

  // Adds a listener for every event, for the life of the hub (the scene's).
  void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }
  // Calls every listener in subscription order. A listener subscribed during the call is
  // first called with the next event.
  void Announce(const PlayEventData& event) {
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i)
      if (listeners_[i]) listeners_[i](event);
  }

 private:
  // A deque, so a listener subscribed during Announce leaves the one being called where it
  // is (a vector could move it mid-call), and no listener is copied per event.
  std::deque<Listener> listeners_;
};

}  // namespace gg
