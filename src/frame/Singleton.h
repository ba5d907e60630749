// A plain object created with its parameterless constructor on first use.
#pragma once
#include <memory>

namespace gg {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!instance) instance = std::make_unique<T>();
    return *instance;
  }

 protected:
  static inline std::unique_ptr<T> instance;
};

}  // namespace gg
