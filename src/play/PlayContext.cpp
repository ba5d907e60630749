// Joins the managers of a game-play scene (see PlayContext.h).
#include "play/PlayContext.h"

#include "audio/SoundManager.h"
#include "board/GridManager.h"
#include "frame/Collaborator.h"
#include "frame/LevelCatalogue.h"
#include "frame/PlayEvents.h"
#include "frame/CameraManager.h"
#include "frame/FxPooling.h"
#include "frame/GameManager.h"
#include "units/HeroBarGhost.h"
#include "units/UnitManager.h"

namespace gg {

void PlayContext::Wire() {
  Engine& e = *engine();
  PlayEvents* hub = Found(e, events.get());
  GridManager* grid = Found(e, board.get());
  UnitManager* roster = Found(e, units.get());
  if (grid) {
    grid->events = hub;
    grid->catalogue = Found(e, catalogue.get());
  }
  if (roster) {
    roster->events = hub;
    roster->board = grid;
    roster->state = Found(e, state.get());
    roster->effects = Found(e, effects.get());
    roster->camera = Found(e, camera.get());
    roster->barGhost = Found(e, barGhost.get());
  }
  if (!hub) return;
  if (SoundManager* s = Found(e, sound.get())) s->Listen(*hub);
  if (roster) roster->Listen(*hub);
}

}  // namespace gg
