// Plays the opening of the open/close animation (UIOpenClose) on the same object by itself:
// every time the object is enabled when startOnEnanble is set, else once when the component
// first starts. The opening always runs from the closed end, however the object was last
// hidden.
#pragma once
#include "platform/Component.h"

namespace gg {

class EasyTweenAutoStart : public ComponentT<EasyTweenAutoStart> {
 public:
  bool startOnEnanble = true;

  void OnEnable() override;
  void Start() override;

 private:
  void Play();
};

}  // namespace gg
