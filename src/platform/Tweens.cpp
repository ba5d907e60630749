// Transform tweens on the engine frame.
#include "platform/Tweens.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Ref.h"

namespace gg {

// Runs position tweens on scene objects through one runner, which AfterUpdate steps by the frame's
// delta time. Moves and owned sequences hold a handle to their object, so they end once it is
// gone. Both are also listed in targets_ under the object's id, which is how KillTweensOf finds
// them.
Tweens& Tweens::Of(Engine& engine) { return engine.Service<Tweens>(); }

TweenId Tweens::MoveImpl(Transform* target, Vec3 to, float duration, bool local) {
  // The empty id returned here never names a tween, so later settings or kills on it do nothing.
  if (!target) {
    engine_.log().Error(std::string(local ? "LocalMove" : "Move") + ": no transform to tween");
    return {};
  }
  // Every access goes through the handle: the object may be destroyed between steps.
  ObjRef object = target->gameObject();
  auto get = [object, local]() -> Vec3 {
    GameObject* o = object.get();
    if (!o) return {};
    return local ? o->transform()->localPosition() : o->transform()->position();
  };
  auto set = [object, local](Vec3 v) {
    if (GameObject* o = object.get()) {
      if (local) o->transform()->SetLocalPosition(v);
      else o->transform()->SetPosition(v);
    }
  };
  auto alive = [object] { return bool(object); };
  TweenId id = runner_.Move(get, set, to, duration, alive);
  Track(id, object.id());
  return id;
}

TweenId Tweens::Move(Transform* target, Vec3 to, float duration) { return MoveImpl(target, to, duration, false); }
TweenId Tweens::LocalMove(Transform* target, Vec3 to, float duration) {
  return MoveImpl(target, to, duration, true);
}

TweenId Tweens::Sequence(const GameObject* owner) {
  // Without an owner there is no liveness test and no entry in targets_, so KillTweensOf cannot
  // reach this sequence itself.
  if (!owner) return runner_.Sequence();
  ObjRef object = owner;
  TweenId id = runner_.Sequence([object] { return bool(object); });
  Track(id, object.id());
  return id;
}

void Tweens::Track(TweenId id, ObjectId object) {
  // Entries of finished tweens are dropped as the list grows, keeping it near the live count.
  if (targets_.size() >= 64 && targets_.size() == targets_.capacity())
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(),
                                  [&](const auto& e) { return !runner_.IsActive(e.first); }),
                   targets_.end());
  targets_.push_back({id, object});
}

int Tweens::KillTweensOf(const Transform* target, bool complete) {
  if (!target) return 0;
  const ObjectId object = target->gameObject()->id();
  // Ids are gathered before any kill because a completing kill runs callbacks, and a tween started
  // there would grow targets_ in the middle of the loop.
  std::vector<TweenId> doomed;
  for (const auto& [id, o] : targets_)
    if (o == object && runner_.IsActive(id)) doomed.push_back(id);
  int killed = 0;
  for (TweenId id : doomed) {
    if (!runner_.IsActive(id)) continue;  // an earlier kill's completion may have ended it
    runner_.Kill(id, complete);
    ++killed;
  }
  return killed;
}

void Tweens::AfterUpdate(Engine& engine) { runner_.Step(engine.time().deltaTime); }

}  // namespace gg
