// The dash effect: waiting for a mark, the dash, and its end with the animation.
#include "prototypes/DodidDash.h"

#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Tweens.h"

namespace gg {

namespace {

// Searches depth first and tests an object before its children. An inactive object ends the search
// of its whole branch, so a tagged child beneath it is not found.
GameObject* FindLiveWithTag(GameObject* o, const std::string& tag) {
  if (!o->activeInHierarchy()) return nullptr;
  if (o->tag() == tag) return o;
  for (GameObject* child : o->children())
    if (GameObject* found = FindLiveWithTag(child, tag)) return found;
  return nullptr;
}

GameObject* FindWithTag(Engine& engine, const std::string& tag) {
  for (GameObject* root : engine.RootObjects())
    if (GameObject* found = FindLiveWithTag(root, tag)) return found;
  return nullptr;
}

}  // namespace

SkeletonAnimation* DodidDash::mesh() const { return gameObject()->GetComponentInChildren<SkeletonAnimation>(true); }

void DodidDash::ShowMesh(bool shown) {
  SkeletonAnimation* sk = mesh();
  if (!sk) return;
  // Only a visible alpha is remembered. Hiding twice keeps the first value: 0.8 is stored, the
  // second call sees 0 and leaves 0.8 to be given back.
  if (!shown && sk->color.a > 0) shownAlpha_ = sk->color.a;
  sk->color.a = shown ? shownAlpha_ : 0;
}

void DodidDash::Awake() { ShowMesh(false); }

void DodidDash::Start() {
  Vec3 p = transform()->position();
  origin = {p.x, p.y};
  SkeletonAnimation* sk = mesh();
  if (!sk) return;
  ObjRef self = gameObject();
  Engine* e = engine();
  sk->AddCompleteListener([self, e](const std::string&) {
    if (GameObject* o = self.get()) e->Destroy(o);
  });
}

void DodidDash::Update() {
  // The search also runs during a dash, so a later mark can replace _target while the tween still
  // heads for the earlier one.
  if (GameObject* mark = FindWithTag(*engine(), kTargetTag)) {
    mark->SetTag("Untagged");
    _target = mark;
  }
  GameObject* target = _target.get();
  // Nothing in this class clears isDashing, so each effect dashes once.
  if (!target || isDashing) return;
  ShowMesh(true);
  // The destination is read once, here; a target that moves afterwards is not followed.
  Vec3 to = target->transform()->position();
  // A target at the same x counts as being to the right: from x -1.5 to 1.5 the scale is 0.5, the
  // other way -0.5.
  float sx = to.x < transform()->position().x ? -0.5f : 0.5f;
  transform()->SetLocalScale({sx, 0.5f, 1});
  Tweens& tweens = Tweens::Of(*engine());
  TweenId dash = tweens.Move(transform(), to, kDashSeconds);
  // The target it set out for, even if a later mark has been taken meanwhile.
  ObjRef reached = target;
  Engine* e = engine();
  tweens.OnComplete(dash, [reached, e] {
    if (GameObject* o = reached.get()) e->Destroy(o);
  });
  isDashing = true;
}

void DodidDash::RemapRefs(RefRemapper& m) { m(_target); }

}  // namespace gg
