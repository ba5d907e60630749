// The motion setting read from the preferences, the page giving the default.
#include "platform/MotionSetting.h"

#include "platform/Engine.h"
#include "platform/PageMotion.h"
#include "platform/Prefs.h"

namespace gg {

MotionSetting& MotionSetting::Of(Engine& engine) { return engine.Service<MotionSetting>(); }

bool MotionSetting::reduced() const {
  const Prefs& prefs = engine_.prefs();
  if (!prefs.HasKey(kKey)) return PagePrefersReducedMotion();
  return prefs.GetInt(kKey, 0) == 1;
}

void MotionSetting::SetReduced(bool on) { engine_.prefs().SetInt(kKey, on ? 1 : 0); }

}  // namespace gg
