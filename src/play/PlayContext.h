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
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class CameraManager;
class FxPooling;
class GameManager;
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

  // Hands the managers their collaborators and subscribes the listeners below this layer,
  // in the order the events must be heard: the sound, then the units. Logs "X == null" for
  // each part that is missing.
  void Wire();
};

}  // namespace gg
