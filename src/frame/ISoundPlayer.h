// The game's sound as its parts ask for it: a clip by name, as music or as an effect. The
// sound manager implements it; parts find it among the loaded scenes (see Collaborator.h).
#pragma once
#include <string>

namespace gg {

class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  // isBG: on the music source, replacing the music; isOverrideBG: the music is silent until
  // this effect ends.
  virtual void PlaySound(const std::string& nameSound, bool isBG, bool isOverrideBG) = 0;
};

}  // namespace gg
