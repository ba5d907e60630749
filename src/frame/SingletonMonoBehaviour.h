// A plain accessor that finds the first live component of type T in the loaded scenes on
// first use, and searches again while it finds nothing or after the found one is gone.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Ref.h"

namespace gg {

template <class T>
class SingletonMonoBehaviour {
 public:
  static T* Instance(Engine& engine) {
    if (!instance) instance = engine.FindObjectOfType<T>();
    if (!instance) engine.log().Error(ShortTypeName(typeid(T)) + " == null");
    return instance.get();
  }

 protected:
  static inline Ref<T> instance;
};

}  // namespace gg
