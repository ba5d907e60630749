// One registered instance for the whole run: the first instance marks its scene object to
// survive scene loads; a copy that comes with a later load destroys its own object.
#pragma once
#include "frame/RegisteredSingleton.h"

namespace gg {

template <class T>
class SingletonMonoDontDestroy : public RegisteredSingleton<T, true> {};

}  // namespace gg
