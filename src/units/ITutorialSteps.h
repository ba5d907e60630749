// The tutorial as units use it; the tutorial manager implements it and is found among the
// loaded scenes (see frame/Collaborator.h).
#pragma once
#include "platform/Math.h"

namespace gg {

class ITutorialSteps {
 public:
  virtual ~ITutorialSteps() = default;
  virtual void callTutStep(int ID) = 0;
  virtual void offTutStep(int ID) = 0;
  virtual void forceCloseStep() = 0;
  // The level is over: steps still waiting are dropped and the one on screen closes. A step
  // about deployment that came up after Fight could otherwise never be answered, and the end
  // panel waits for the panel to be free.
  virtual void EndOfLevel() = 0;
  // Moves the marker that points at a deployed hero.
  virtual void SetHeroDeployedPosition(Vec3 world) = 0;
};

}  // namespace gg
