// The player's motion setting, one per engine: with reduced motion on, shakes, flashes,
// idle sways and scaling panel openings are left out, while everything that tells the player
// something (each strike's mark, a lost heart, a unit's fall, the result) still shows, at the
// same times, so a run's events are the same either way.
//
// Stored as the preference "ReducedMotion" (1 on, anything else off). While it is missing,
// the page's `prefers-reduced-motion` decides in a browser build; elsewhere it is off.
#pragma once
#include "platform/EngineSystem.h"

namespace gg {

class MotionSetting : public EngineSystem {
 public:
  static constexpr const char* kKey = "ReducedMotion";

  explicit MotionSetting(Engine& engine) : engine_(engine) {}
  static MotionSetting& Of(Engine& engine);

  // Read afresh each time, so a changed preference counts from the next frame.
  bool reduced() const;
  void SetReduced(bool on);

 private:
  Engine& engine_;
};

}  // namespace gg
