// Frame time as the game sees it: scaled frame duration, fixed step, time scale, and the
// frame-rate and screen-sleep settings the game asks the platform for.
#pragma once

namespace gg {

struct GameTime {
  float deltaTime = 0;          // game seconds of this frame (scaled)
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0;              // game seconds since start (scaled)
  double unscaledTime = 0;
  long frameCount = 0;
  long fixedStepCount = 0;

  int targetFrameRate = -1;     // -1: the platform's default
  // Seconds of no input before the screen may dim; -1 never sleeps, -2 the system default.
  int sleepTimeout = -2;
};

}  // namespace gg
