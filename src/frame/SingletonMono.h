// One registered instance per scene: the instance registers itself when created; a second
// instance destroys its own scene object; after the instance's scene is unloaded,
// Instance() reads as absent.
//
//   class UnitManager : public ComponentT<UnitManager, SingletonMono<UnitManager>> { ... };
#pragma once
#include "frame/RegisteredSingleton.h"

namespace gg {

template <class T>
class SingletonMono : public RegisteredSingleton<T, false> {};

}  // namespace gg
