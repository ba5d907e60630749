// Sound effects as units use them; the sound manager implements it and is found among the
// loaded scenes, so units work (silently) without it.
#pragma once
#include <string>

namespace gg {

class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  virtual void PlaySound(const std::string& nameSound, bool isBG, bool isOverrideBG) = 0;
};

}  // namespace gg
