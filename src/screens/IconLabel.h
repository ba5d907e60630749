// An icon with its words on one button: the icon in the upper part, the label along the
// bottom edge, so a button whose picture alone could be mistaken for another's (the fresh
// board's arrow beside Try again) says what it does.
#pragma once

namespace gg {

class Button;
class Engine;

// Adds `icon` (`iconSize` units square) above the button's label, which moves to a band
// along the bottom at `labelFont` units.
void PlaceIconOverLabel(Engine& engine, Button& button, const char* icon, float iconSize, int labelFont);

}  // namespace gg
