// One look of the end-of-level panel (a win or a loss): the frame and button pictures, the
// colours of the reason line and of its outline and shadow, and the title's word.
#pragma once
#include <string>

#include "platform/Math.h"
#include "platform/Sprite.h"

namespace gg {

struct itemEndGamePanel {
  Sprite notiFrame;        // the panel's frame
  Sprite btnMenu;          // back to the menu
  Sprite btnReplay;        // play the level again
  Sprite btnPlay;          // the next level
  Color textColor;         // the reason line
  Color outLineTextColor;  // the reason line's outline and shadow
  std::string titleText;   // the word shown on the title banner
};

}  // namespace gg
