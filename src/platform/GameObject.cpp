// Scene objects, their transforms and the component base's forwarding calls.
#include "platform/GameObject.h"

#include <cmath>
#include <cxxabi.h>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"

namespace gg {

// ---- GameObject ----

GameObject::GameObject(Engine* engine, std::string name) : engine_(engine), name_(std::move(name)) {}
// Defined here because the header only forward-declares Component, and destroying the owned
// components needs the full type.
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) { engine_->SetActive(this, active); }

GameObject* GameObject::parent() const { return parent_ ? engine_->FindObject(parent_) : nullptr; }

// Ids that no longer resolve are skipped, so the result can be shorter than childIds() and its
// positions need not match.
std::vector<GameObject*> GameObject::children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (ObjectId id : children_)
    if (GameObject* o = engine_->FindObject(id)) out.push_back(o);
  return out;
}

// The index must be below childIds().size(); Transform::GetChild() is the form that checks the
// range.
GameObject* GameObject::childAt(size_t index) const { return engine_->FindObject(children_[index]); }

Component* GameObject::AddComponentObject(std::unique_ptr<Component> component) {
  // Taken before the move, which leaves the unique_ptr empty.
  Component* raw = component.get();
  engine_->AttachComponent(this, std::move(component));
  return raw;
}

// ---- Transform ----

static Vec3 Rotate(Vec3 v, float degrees) {
  // Unrotated objects skip the sine and cosine and keep their exact coordinates.
  if (degrees == 0) return v;
  const float r = degrees * 3.14159265358979f / 180.0f;
  const float c = std::cos(r), s = std::sin(r);
  // Turns x towards y and leaves z alone: (1, 0) by 90 degrees becomes (0, 1), up to rounding.
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

static Vec3 Mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? p->transform() : nullptr;
}

// Scales, rotates, then shifts, and hands the result to the parent to do the same. With scale 2,
// rotation 90 and position (5, 0, 0), local (1, 0, 0) goes through (2, 0, 0) and (0, 2, 0) to (5,
// 2, 0).
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = Rotate(Mul(local, localScale_), localRotation_) + localPosition_;
  const Transform* t = parent();
  return t ? t->TransformPoint(p) : p;
}

// Undoes TransformPoint() in reverse order: the ancestors first, from the root down, then this
// object's shift, rotation and scale.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* t = parent();
  Vec3 p = t ? t->InverseTransformPoint(world) : world;
  p = Rotate(p - localPosition_, -localRotation_);
  // An axis scaled to 0 has lost its coordinate, so it comes back as 0 instead of infinity or NaN.
  auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
  return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

// An object's own scale and rotation do not move its origin, so only the ancestors' transforms are
// applied.
Vec3 Transform::position() const {
  const Transform* t = parent();
  return t ? t->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* t = parent();
  SetLocalPosition(t ? t->InverseTransformPoint(world) : world);
}

// Only layout elements report to the engine; for other objects a move costs one flag test.
void Transform::NoteMoved() {
  if (owner_->layoutElement_) owner_->engine()->NoteLayoutMove(*owner_);
}

void Transform::NoteScaled() {
  if (owner_->layoutElement_) owner_->engine()->NoteLayoutScale(*owner_);
}

float Transform::rotation() const {
  const Transform* t = parent();
  return t ? t->rotation() + localRotation_ : localRotation_;
}

// Stores the difference from the parent's world angle: asking for 90 under a parent at 30 stores
// 60. Angles are not wrapped to one turn.
void Transform::SetRotation(float worldDegrees) {
  const Transform* t = parent();
  localRotation_ = t ? worldDegrees - t->rotation() : worldDegrees;
}

// Multiplies the scales axis by axis up the chain and takes no account of rotations in between.
Vec3 Transform::lossyScale() const {
  const Transform* t = parent();
  return t ? Mul(t->lossyScale(), localScale_) : localScale_;
}

// A null parent is passed on to the engine as a null object.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  owner_->engine()->SetParent(owner_, parent ? parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return int(owner_->childIds().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& ids = owner_->childIds();
  if (index < 0 || size_t(index) >= ids.size()) return nullptr;
  GameObject* o = owner_->engine()->FindObject(ids[size_t(index)]);
  return o ? o->transform() : nullptr;
}

// ---- Component ----

std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // Falls back to the raw type name when demangling fails. The text is copied here because the
  // demangled buffer is freed on the next line.
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  auto pos = name.rfind("::");
  // Keeps what follows the last "::", so "gg::Engine" becomes "Engine".
  return pos == std::string::npos ? name : name.substr(pos + 2);
}

Transform* Component::transform() const { return object_ ? object_->transform() : nullptr; }

void Component::SetEnabled(bool enabled) {
  // With an engine, the change goes through it; without one, only the flag is stored.
  if (engine_) engine_->SetEnabled(this, enabled);
  else enabled_ = enabled;
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

// Unlike SetEnabled(), this and the forwarding calls below need engine_ to be set.
RoutineId Component::StartRoutine(Routine routine) { return engine_->StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { engine_->StopRoutine(id); }
void Component::StopAllRoutines() { engine_->StopRoutinesOf(this); }
void Component::SetUpdateWanted(bool wanted) { engine_->SetUpdateWanted(this, wanted); }

void Component::Invoke(const std::string& name, float delaySeconds, std::function<void()> call) {
  engine_->Invoke(this, name, delaySeconds, std::move(call));
}
void Component::CancelInvoke(const std::string& name) { engine_->CancelInvoke(this, name); }
bool Component::IsInvoking(const std::string& name) const { return engine_->IsInvoking(this, name); }

// ---- References ----

ObjRef::ObjRef(const GameObject* object) {
  if (object) {
    // Keeps the engine's serial rather than its address, so resolving can yield null when no
    // engine answers to it.
    engine_ = SerialOf(object->engine());
    id_ = object->id();
  }
}

Component* ResolveComponent(uint32_t engineSerial, ComponentId id) {
  Engine* e = EngineFromSerial(engineSerial);
  return e ? e->FindComponent(id) : nullptr;
}

GameObject* ResolveObject(uint32_t engineSerial, ObjectId id) {
  Engine* e = EngineFromSerial(engineSerial);
  return e ? e->FindObject(id) : nullptr;
}

void RefRemapper::operator()(ObjRef& ref) {
  // A reference whose id has no entry in the map stays as it is. Otherwise it is rebuilt within
  // the same engine, and a target that is not found leaves a default reference.
  if (const ObjectId* to = Lookup(objects_, objectsSorted_, ref.id())) ref = ObjRef(ref.engine()->FindObject(*to));
}

}  // namespace gg
