// One run of the game: the engine and its host made from the options, the scene build list
// registered, then a script played headless or the window's frame loop.
#pragma once
#include "runner/AppOptions.h"

namespace gg {

int RunApp(const AppOptions& options);

}  // namespace gg
