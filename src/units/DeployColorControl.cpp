// Landing effect colours.
#include "units/DeployColorControl.h"

#include "platform/ParticleEffect.h"
#include "platform/RefRemapper.h"

namespace gg {

// Chooses one colour by index and writes it as the start colour of the listed effects, skipping
// empty references. The default case returns, so the pointer is set before the loop: 3 gives
// randomColor3, 5 changes nothing.
void DeployColorControl::ChangeColor(int idColor) {
  if (!isUpdateValidate) return;
  const Color* pick = nullptr;
  switch (idColor) {
    case 0: pick = &workingColor; break;
    case 1: pick = &randomColor1; break;
    case 2: pick = &randomColor2; break;
    case 3: pick = &randomColor3; break;
    case 4: pick = &randomColor4; break;
    default: return;
  }
  for (Ref<ParticleEffect>& p : particle)
    if (ParticleEffect* fx = p.get()) fx->startColor = *pick;
}

void DeployColorControl::RemapRefs(RefRemapper& m) {
  for (auto& p : particle) m(p);
}

}  // namespace gg
