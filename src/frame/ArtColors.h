// Colours taken from the game's art, for interface code that draws next to it.
#pragma once
#include "platform/Math.h"

namespace gg {

// The dark outline every picture is drawn with; text outlines and dark labels use it too.
inline constexpr Color kInk{0.165f, 0.106f, 0.176f, 1};

}  // namespace gg
