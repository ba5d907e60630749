// On the landing effect: gives its particle systems one of five start colours.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

class ParticleEffect;
class RefRemapper;

class DeployColorControl : public ComponentT<DeployColorControl> {
 public:
  Color workingColor, randomColor1, randomColor2, randomColor3, randomColor4;
  std::vector<Ref<ParticleEffect>> particle;
  bool isUpdateValidate = false;  // colouring happens only when set

  // 0..4 pick workingColor, randomColor1..4; any other value changes nothing.
  void ChangeColor(int idColor);

  void RemapRefs(RefRemapper& m) override;
};

}  // namespace gg
