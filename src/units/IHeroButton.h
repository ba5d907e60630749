// A hero-bar button as the unit manager handles it; its object is activated and deactivated
// directly.
#pragma once

namespace gg {

class IHeroButton {
 public:
  virtual ~IHeroButton() = default;
  // The avatar picture's alpha; the other colour channels stay.
  virtual void SetAvatarAlpha(float alpha) = 0;
};

}  // namespace gg
