// One registered instance for the whole run: the first instance marks its scene object to
// survive scene loads; a copy that comes with a later load destroys its own object.
#pragma once
#include "platform/Engine.h"
#include "platform/Ref.h"

namespace gg {

template <class T>
class SingletonMonoDontDestroy : public Component {
 public:
  static T* Instance() { return _instance.get(); }

 protected:
  void Awake() override { Register(); }
  void OnDestroy() override {
    if (_instance.get() == static_cast<T*>(this)) _instance = nullptr;
  }
  bool Register() {
    if (!_instance) {
      _instance = static_cast<T*>(this);
      engine()->DontDestroyOnLoad(gameObject());
      return true;
    }
    if (_instance.get() != static_cast<T*>(this)) {
      engine()->Destroy(gameObject());
      return false;
    }
    return true;
  }

  static inline Ref<T> _instance;
};

}  // namespace gg
