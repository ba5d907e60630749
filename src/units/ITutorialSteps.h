// The tutorial as the menus use it; the tutorial manager implements it and is found among
// the loaded scenes (see frame/Collaborator.h). The play reaches the lessons through the play
// events instead (aids/LessonCues.h).
#pragma once
#include "platform/Math.h"

namespace gg {

class ITutorialSteps {
 public:
  virtual ~ITutorialSteps() = default;
  virtual void callTutStep(int ID) = 0;
  virtual void offTutStep(int ID) = 0;
  virtual void forceCloseStep() = 0;
  // The battle is over: steps about deployment, still waiting or on screen, go (one that came
  // up after Fight could never be answered, and the end panel waits for the panel to be
  // free). A step called during the battle stays, or still shows, until the player taps.
  virtual void EndOfLevel() = 0;
  // The player leaves the level (the menu, Replay, Next, another level): every waiting step
  // is dropped and the one on screen closes, so no lesson outlives its level.
  virtual void LeaveLevel() = 0;
  // Moves the marker that points at a deployed hero.
  virtual void SetHeroDeployedPosition(Vec3 world) = 0;
};

}  // namespace gg
