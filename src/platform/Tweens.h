// The engine's tweens: a TweenRunner stepped once per frame with the frame's game time, after
// the components' per-frame steps, plus moves of transforms. One per engine, owned by it.
//
// A transform move lives as long as the transform's object: once the object is destroyed the
// tween is dropped without touching it or calling back. Moves interpolate straight to the
// target (no snapping to whole units). Ids work with every TweenRunner operation, forwarded
// here for convenience.
#pragma once
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Action.h"
#include "platform/EngineSystem.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/TweenRunner.h"

namespace gg {

class Engine;
class GameObject;
class Transform;

class Tweens : public EngineSystem {
 public:
  // Room for the tracked list's first prune point (see Track), so it does not grow step by
  // step during play.
  explicit Tweens(Engine& engine) : engine_(engine) { targets_.reserve(64); }

  // The engine's tweens, created and registered on first use.
  static Tweens& Of(Engine& engine);

  // World position of `target` to `to` over `duration` seconds (default ease OutQuad).
  // A missing target gives an id that names no tween.
  TweenId Move(Transform* target, Vec3 to, float duration);
  // Local position (relative to the parent) to `to`.
  TweenId LocalMove(Transform* target, Vec3 to, float duration);
  // An empty sequence; with an owner it is dropped once that object is destroyed.
  TweenId Sequence(const GameObject* owner = nullptr);

  bool Append(TweenId seq, TweenId tween) { return runner_.Append(seq, tween); }
  bool AppendInterval(TweenId seq, float seconds) { return runner_.AppendInterval(seq, seconds); }
  bool AppendCallback(TweenId seq, Action fn) { return runner_.AppendCallback(seq, std::move(fn)); }
  void SetEase(TweenId id, Ease ease) { runner_.SetEase(id, ease); }
  void SetDelay(TweenId id, float seconds) { runner_.SetDelay(id, seconds); }
  void SetLoops(TweenId id, int loops) { runner_.SetLoops(id, loops); }
  void OnStart(TweenId id, Action fn) { runner_.OnStart(id, std::move(fn)); }
  void OnComplete(TweenId id, Action fn) { runner_.OnComplete(id, std::move(fn)); }
  void Kill(TweenId id, bool complete = false) { runner_.Kill(id, complete); }
  bool IsActive(TweenId id) const { return runner_.IsActive(id); }
  // Kills every move made here on `target` (and every sequence owned by its object); returns
  // how many were active.
  int KillTweensOf(const Transform* target, bool complete = false);
  size_t ActiveCount() const { return runner_.ActiveCount(); }

  TweenRunner& runner() { return runner_; }

  void AfterUpdate(Engine& engine) override;

 private:
  TweenId MoveImpl(Transform* target, Vec3 to, float duration, bool local);
  void Track(TweenId id, ObjectId object);

  Engine& engine_;
  TweenRunner runner_;
  std::vector<std::pair<TweenId, ObjectId>> targets_;  // tweens made here, by object
};

}  // namespace gg
