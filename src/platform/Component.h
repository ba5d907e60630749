// The base of every behaviour attached to a scene object. The engine calls the moments
// below; a component never calls them on itself. Copying a component (for template copies)
// copies its fields; identity (owner, id) is assigned by the engine.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/Handle.h"

namespace gg {

class Engine;
class GameObject;
class Transform;
class Routine;
class RefRemapper;

// The unqualified class name of a type ("GridManager" for gg::GridManager).
std::string ShortTypeName(const std::type_info& type);

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

  // Moments. Awake: once, when the object is first active in the hierarchy (fields are set
  // by then). OnEnable/OnDisable: every time the component becomes live / stops being live.
  // Start: once, before the first Update. OnDestroy: when destroyed, only if Awake ran.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults of the per-frame moments note that they ran: a class that does not
  // override one never needs it, so the engine stops calling it on this component.
  virtual void Update() { unused_ |= kNoUpdate; }
  virtual void LateUpdate() { unused_ |= kNoLateUpdate; }
  virtual void FixedUpdate() { unused_ |= kNoFixedUpdate; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Pointer notices for objects carrying a collider: press on it, every frame over it,
  // the frame it was left, every frame held after a press on it, and release.
  virtual void OnPointerDown() {}
  virtual void OnPointerEnter() {}
  virtual void OnPointerOver() {}
  virtual void OnPointerExit() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}

  // Template copies: Clone makes a field-wise copy; RemapRefs lets the copy re-point the
  // references it holds into the copied tree.
  virtual Component* Clone() const = 0;
  virtual void RemapRefs(RefRemapper&) {}
  virtual const char* TypeName() const = 0;
  // True when this component is of the class whose tag `kind` is (ComponentT's kKindTag) or
  // derives from it. Lets GetComponent test kinds by address instead of dynamic_cast, whose
  // type comparisons compare name strings.
  virtual bool IsKind(const void* kind) const { return false; }
  // The moments this component's class leaves at the default, known from its declarations
  // (ComponentT): such a component never joins those moments' lists. Otherwise learnt when
  // the default first runs.
  virtual std::uint8_t DefaultMoments() const { return 0; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Live: enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  GameObject* gameObject() const { return object_; }
  Transform* transform() const;
  Engine* engine() const { return engine_; }
  ComponentId id() const { return id_; }

  template <class T> T* GetComponent() const;

  // Routines run on this component and stop when its object is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Whether Update is wanted. A component with nothing to do each frame says so, and is off
  // the frame's list (costing the frame nothing) until it wants Update again. A class that
  // does not override Update never gets it, whatever this says.
  void SetUpdateWanted(bool wanted);

  // Delayed named calls; CancelInvoke(name) drops every pending call of that name.
  void Invoke(const std::string& name, float delaySeconds, std::function<void()> call);
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

 protected:
  // kNoStart: Start and every per-frame moment are left at the default, so whether Start
  // ran is never read (it only gates the per-frame moments).
  static constexpr std::uint8_t kNoUpdate = 1, kNoLateUpdate = 2, kNoFixedUpdate = 4, kNoStart = 8;

 private:
  friend class Engine;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run without a matching OnDisable
  std::uint8_t unused_ = 0;  // moments this component's class leaves at the default
  // The per-frame moment lists this component stands in (the engine's MomentLists).
  static constexpr std::uint8_t kListedStart = 1, kListedFixed = 2, kListedUpdate = 4, kListedLate = 8;
  std::uint8_t listed_ = 0;
  std::uint64_t order_ = 0;
  std::uint32_t invokes_ = 0;  // delayed calls pending for this component  // attach order: the order the moments visit components in
  GameObject* object_ = nullptr;
  Engine* engine_ = nullptr;
  ComponentId id_{};
};

// Gives a component class a kind tag of its own, so GetComponent finds it (and its
// subclasses) by address: `class Graphic : public ComponentKind<Graphic>` for a base class.
template <class Derived, class Base = Component>
class ComponentKind : public Base {
 public:
  using Base::Base;
  // The class this tag belongs to: a class whose KindSelf is itself can be looked up by tag.
  using KindSelf = Derived;
  static inline const char kKindTag = 0;
  bool IsKind(const void* kind) const override { return kind == &kKindTag || Base::IsKind(kind); }
};

// Supplies Clone, TypeName and the kind tag for a concrete component:
// `class Tile : public ComponentT<Tile>`.
template <class Derived, class Base = Component>
class ComponentT : public ComponentKind<Derived, Base> {
 public:
  using ComponentKind<Derived, Base>::ComponentKind;
  Component* Clone() const override { return new Derived(static_cast<const Derived&>(*this)); }
  const char* TypeName() const override {
    static const std::string name = ShortTypeName(typeid(Derived));
    return name.c_str();
  }
  // Only for Derived itself: a class derived from it without ComponentT may declare moments.
  std::uint8_t DefaultMoments() const override {
    return typeid(*this) == typeid(Derived) ? MomentsLeftAtDefault() : 0;
  }

 private:
  // A moment is left at the default when no class from Derived down to Component declares
  // it: then &Derived::M names Component's own. (Long names: derived classes see them.)
  template <class M>
  static constexpr bool ComponentsOwnMoment(M) { return std::is_same_v<M, void (Component::*)()>; }
  static constexpr std::uint8_t MomentsLeftAtDefault() {
    const bool update = ComponentsOwnMoment(&Derived::Update), late = ComponentsOwnMoment(&Derived::LateUpdate);
    const bool fixed = ComponentsOwnMoment(&Derived::FixedUpdate), start = ComponentsOwnMoment(&Derived::Start);
    return std::uint8_t((update ? Component::kNoUpdate : 0) | (late ? Component::kNoLateUpdate : 0) |
                        (fixed ? Component::kNoFixedUpdate : 0) |
                        (update && late && fixed && start ? Component::kNoStart : 0));
  }
};

}  // namespace gg

#include "platform/GameObject.h"

namespace gg {
template <class T>
T* Component::GetComponent() const {
  return object_ ? object_->GetComponent<T>() : nullptr;
}
}  // namespace gg
