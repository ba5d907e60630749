// The play context of one game-play scene: the board, the roster of units, the phase, the
// level catalogue with its selected level and the play events, held in one place and handed
// to the parts above it (the lessons, the hints, the screens, the runner commands) instead
// of being looked up. The scene makes one and fills it as it builds its managers; Wire()
// then hands every manager the collaborators it needs and names in the log any that was not
// built, so a missing part is an error where the scene is put together.
//
// Below this layer nothing reaches a manager's Instance(): the board, the units and the
// skills are handed what they use. The managers keep their Instance() for the screens.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/JsonNode.h"
#include "platform/Random.h"
#include "platform/Ref.h"

namespace gg {

class CameraManager;
class FxPooling;
class GameManager;
class GeneratedPlay;
class GridManager;
class HeroBarGhost;
class LevelCatalogue;
class PlayEvents;
class SoundManager;
class UnitManager;

class PlayContext : public ComponentT<PlayContext> {
 public:
  Ref<GridManager> board;
  Ref<UnitManager> units;
  Ref<GameManager> state;             // the phase and the game's constants
  Ref<LevelCatalogue> catalogue;      // the shipped levels, the progress and the selected one
  Ref<PlayEvents> events;
  Ref<FxPooling> effects;
  Ref<CameraManager> camera;
  Ref<SoundManager> sound;
  Ref<HeroBarGhost> barGhost;         // the hero bar's answer to a hero dragged over it
  Ref<GeneratedPlay> generated;       // the daily puzzle and "More puzzles", played in place of a stage

  // Hands the managers their collaborators and subscribes the listeners below this layer,
  // in the order the events must be heard: the sound, then the units. Logs "X == null" for
  // each part that is missing.
  void Wire();

  // The road of one level: a generated level when one is being played (the daily puzzle,
  // "More puzzles"; refused with a notice while it is still being made), else the level
  // opened from a link, else the stored "dataMap" override
  // (a designer's own level) when it is acceptable, else the catalogue's selected stage, is
  // reported to analytics ("start_level"), read, and built (BuildLevel). A broken link or
  // override is ignored and logged; a broken or missing stage is refused before anything
  // changes: the error is logged and false returned. *notice, when given, receives a short
  // line for the player whenever something was refused or ignored.
  //
  // `anotherTry` (Try again, Replay, R) builds the board with the same drawn looks as the
  // last build (enemy kinds, ground pictures, facing, decorations), so what the player and
  // Why? named stays where it was; a new visit to a level draws afresh.
  bool LoadSelectedLevel(std::string* notice = nullptr, bool anotherTry = false);

  // The level of a `#level=` link (Engine config levelLink) for this run: none given, one
  // that will be played, or a broken one that is ignored. Read once, on the first question.
  enum class LinkState { None, Ready, Broken };
  LinkState levelLink();
  // Puts a ready link's level away for the rest of the run (the board's Clear on it): the
  // chosen stages play again.
  void DropLink();
  static constexpr const char* kBrokenLink = "The level in the link is broken; playing the chosen one.";
  // Has the board build `level` (an accepted level text) with the units it names, then
  // enters SpawnHeroes and announces LevelLoaded (the units build the hero bar on it).
  void BuildLevel(const JsonNode& level, bool ownLevel, bool anotherTry = false);

 private:
  // Parses one level text, refusing codes that name units no definition carries; refusals
  // are logged. `name` names it in messages.
  bool ReadLevel(const std::string& text, const std::string& name, JsonNode* out);

  // The random source as the last new visit's build began: another try of that level builds
  // from a copy of it, and the game's own source then goes on where it was.
  Random _levelDraws;
  bool _haveDraws = false;

  bool _linkRead = false;
  LinkState _link = LinkState::None;
  JsonNode _linkLevel;  // the link's level, when Ready
};

}  // namespace gg
