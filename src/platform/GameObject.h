// A scene object: name, tag, layer, active flag, a Transform, ordered children and the
// components that give it behaviour. Objects are owned by the Engine's slot table; hold
// them through ObjRef, never by raw pointer across frames.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Handle.h"
#include "platform/Transform.h"

namespace gg {

class Component;
class Engine;

class GameObject {
 public:
  GameObject(Engine* engine, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

  bool activeSelf() const { return activeSelf_; }
  // Active in the hierarchy: its own flag, every parent's, and it stands in a loaded scene.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }
  GameObject* parent() const;
  const std::vector<ObjectId>& childIds() const { return children_; }
  std::vector<GameObject*> children() const;
  // The child at `index` of childIds(), or null if that object is gone.
  GameObject* childAt(size_t index) const;

  // Carries an interface box: its changes are told to the engine's layout listener.
  bool isLayoutElement() const { return layoutElement_; }
  void SetLayoutElement(bool element) { layoutElement_ = element; }

  ObjectId id() const { return id_; }
  Engine* engine() const { return engine_; }
  int scene() const { return scene_; }

  template <class T, class... Args> T* AddComponent(Args&&... args);
  Component* AddComponentObject(std::unique_ptr<Component> component);

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Depth-first walk of this object and its descendants, parents before children. `f` may
  // read and set an object's fields but must not add, remove or move children (the walk goes
  // by index, without a copy of each child list); a walk that changes the tree collects the
  // ids first and acts on them after.
  template <class F> void ForEachInTree(F&& f, bool includeInactive = true);

 private:
  friend class Engine;
  friend class Transform;
  Engine* engine_;
  ObjectId id_{};
  ObjectId parent_{};
  std::vector<ObjectId> children_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  int scene_ = -1;
  uint32_t liveComponents_ = 0;  // components whose OnEnable ran without OnDisable
  uint32_t firstRoutine_ = 0;  // the engine's routine slot of this object's first routine, 0 none
  size_t rootPlace_ = 0;  // a root's place in its scene's root list + 1; 0 when not a root
  // For templates: the scene whose set-up made it (it goes when that scene unloads), or 0
  // for a template that lasts the whole run.
  int templateOwner_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyQueued_ = false;
  bool layoutElement_ = false;
  Transform transform_{this};
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  auto owned = std::make_unique<T>(std::forward<Args>(args)...);
  T* raw = owned.get();
  AddComponentObject(std::move(owned));
  return raw;
}

// A class made with ComponentT (not merely derived from one): its kind has a tag of its own.
template <class T>
concept TaggedComponentKind = requires { typename T::KindSelf; } && std::is_same_v<typename T::KindSelf, T>;

// `c` as a T, or null.
template <class T, class C>
T* AsKind(C* c) {
  if constexpr (TaggedComponentKind<T>)
    return c->IsKind(&T::kKindTag) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (T* t = AsKind<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (T* t = AsKind<T>(c.get())) out.push_back(t);
  return out;
}

template <class F>
void GameObject::ForEachInTree(F&& f, bool includeInactive) {
  if (!includeInactive && !activeInHierarchy_) return;
  f(this);
  for (size_t i = 0; i < children_.size(); ++i)
    if (GameObject* child = childAt(i)) child->ForEachInTree(f, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  const_cast<GameObject*>(this)->ForEachInTree(
      [&](GameObject* o) {
        if (!found && (includeInactive || o->activeInHierarchy())) found = o->GetComponent<T>();
      },
      true);
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  const_cast<GameObject*>(this)->ForEachInTree(
      [&](GameObject* o) {
        if (includeInactive || o->activeInHierarchy())
          for (const auto& c : o->components_)
            if (T* t = AsKind<T>(c.get())) out.push_back(t);
      },
      true);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

}  // namespace gg
