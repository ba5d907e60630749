// What the two registering singleton bases share: the instance registers itself when it is
// created, a second instance destroys its own scene object, and the cache is a Ref, so once
// the instance's object is destroyed Instance() reads as absent. `kKeepAcrossLoads` marks
// the first instance's object to survive scene loads.
#pragma once
#include "platform/Engine.h"
#include "platform/Ref.h"

namespace gg {

template <class T, bool kKeepAcrossLoads>
class RegisteredSingleton : public Component {
 public:
  static T* Instance() { return _instance.get(); }

 protected:
  // Derived classes that supply their own creation step call Register() to take part.
  void Awake() override { Register(); }
  void OnDestroy() override {
    if (_instance.get() == static_cast<T*>(this)) _instance = nullptr;
  }
  // Returns false when this is a duplicate (its object is then on its way out).
  bool Register() {
    if (!_instance) {
      _instance = static_cast<T*>(this);
      if constexpr (kKeepAcrossLoads) engine()->DontDestroyOnLoad(gameObject());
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
