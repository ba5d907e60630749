// One registered instance per scene. The instance registers itself when created; a second
// instance destroys its own scene object. The cache is a Ref, so once the instance's object
// is destroyed (its scene unloaded) Instance() reads as absent.
//
//   class UnitManager : public ComponentT<UnitManager, SingletonMono<UnitManager>> { ... };
#pragma once
#include "platform/Engine.h"
#include "platform/Ref.h"

namespace gg {

template <class T>
class SingletonMono : public Component {
 public:
  static T* Instance() { return _instance.get(); }

 protected:
  // Derived classes that supply their own creation step call this to register.
  void Awake() override { Register(); }
  void OnDestroy() override {
    if (_instance.get() == static_cast<T*>(this)) _instance = nullptr;
  }
  // Returns false when this is a duplicate (its object is then on its way out).
  bool Register() {
    if (!_instance) {
      _instance = static_cast<T*>(this);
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
