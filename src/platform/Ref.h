// Weak references to scene objects and components: the engine's null test.
// A Ref reads as absent (false, nullptr) once what it names is destroyed, however it was
// copied around; it never dangles. Resolution is one table lookup.
#pragma once
#include <type_traits>

#include "platform/Handle.h"

namespace gg {

class Engine;
class Component;
class GameObject;

// Refs name their engine by serial number, not by pointer: a Ref kept in a static (the
// singletons) outlives the engine in tests, and must then read as absent, not dangle.
Engine* EngineFromSerial(uint32_t serial);
uint32_t SerialOf(const Engine* engine);
Component* ResolveComponent(uint32_t engineSerial, ComponentId id);
GameObject* ResolveObject(uint32_t engineSerial, ObjectId id);

class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(std::nullptr_t) {}
  ObjRef(const GameObject* object);  // NOLINT: implicit, like assigning a pointer
  GameObject* get() const { return engine_ ? ResolveObject(engine_, id_) : nullptr; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjRef& o) const { return id_ == o.id_ && (id_.index == 0 || engine_ == o.engine_); }
  bool operator==(const GameObject* o) const { return get() == o; }
  ObjectId id() const { return id_; }
  Engine* engine() const { return EngineFromSerial(engine_); }

 private:
  uint32_t engine_ = 0;
  ObjectId id_{};
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* component) { Assign(component); }  // NOLINT
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : engine_(other.engineSerial()), id_(other.id()) {}  // NOLINT

  T* get() const {
    if (!engine_) return nullptr;
    // The slot holds exactly what was stored; the static type was checked when assigned.
    return static_cast<T*>(ResolveComponent(engine_, id_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return id_ == o.id_ && (id_.index == 0 || engine_ == o.engine_); }
  bool operator==(const T* o) const { return get() == o; }
  ComponentId id() const { return id_; }
  Engine* engine() const { return EngineFromSerial(engine_); }
  uint32_t engineSerial() const { return engine_; }
  // Used when copying a template tree: re-point at the copy of the referenced component.
  void Rebind(ComponentId id) { id_ = id; }

 private:
  void Assign(const T* component);
  uint32_t engine_ = 0;
  ComponentId id_{};
};

}  // namespace gg

#include "platform/Component.h"

namespace gg {
template <class T>
void Ref<T>::Assign(const T* component) {
  if (!component) return;
  const Component* base = component;
  engine_ = SerialOf(base->engine());
  id_ = base->id();
}
}  // namespace gg
