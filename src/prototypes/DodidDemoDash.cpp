// The dash demo: input, the attack's animation, effects and skeleton moves.
#include "prototypes/DodidDemoDash.h"

#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Tweens.h"

namespace gg {

namespace {

void Show(const ObjRef& o, bool shown) {
  if (GameObject* g = o.get()) g->SetActive(shown);
}

}  // namespace

void DodidDemoDash::Start() {
  // The effects are hidden before the skeleton check, so they start hidden even when there is no
  // skeleton.
  Show(trail, false);
  Show(fxCharge, false);
  Show(fxImpact, false);
  SkeletonAnimation* sk = spine.get();
  if (!sk) return;
  // Taken before any tween moves the skeleton: Attack measures its offset from this position and
  // the move event returns to it.
  originPos = sk->transform()->localPosition();
  sk->SetAnimation("idle", true);
  // The skeleton may outlive this component; its callbacks then do nothing.
  Ref<DodidDemoDash> self = this;
  sk->AddEventListener([self](const std::string&, const std::string& event) {
    if (DodidDemoDash* d = self.get()) d->OnAnimationEvent(event);
  });
  sk->AddCompleteListener([self](const std::string&) {
    if (DodidDemoDash* d = self.get()) d->OnAnimationComplete();
  });
}

void DodidDemoDash::Update() {
  // Attack uses the skeleton without a check of its own and relies on this test.
  if (!spine) return;
  const Input& input = engine()->input();
  if (input.GetButton() && !isAttacking) Attack();
  // When the button and the flip key come in the same frame, the attack above has already set
  // isAttacking, so the side stays unchanged.
  if (input.GetKeyDown(kFlipKey) && !isAttacking) {
    isDashingLeft = !isDashingLeft;
    Attack();
  }
}

void DodidDemoDash::Attack() {
  SkeletonAnimation* sk = spine.get();
  isAttacking = true;
  sk->SetAnimation("attack", false);
  Show(trail, true);
  Show(fxCharge, true);
  if (GameObject* f = flip.get()) f->transform()->SetLocalScale({isDashingLeft ? -1.f : 1.f, 1, 1});
  Tweens& tweens = Tweens::Of(*engine());
  // The offset starts from the rest position, not the current one, so repeated attacks do not
  // drift. With cellNumber 3 and rest at (0, 0, 0) the goal is (3, -3, 0), which the flip's x
  // scale of -1 mirrors to the left.
  TweenId out = tweens.LocalMove(sk->transform(), originPos + Vec3{1, -1, 0} * float(cellNumber), dashTime);
  tweens.SetEase(out, Ease::InQuart);
}

void DodidDemoDash::OnAnimationEvent(const std::string& eventName) {
  if (eventName == attackEvent) {
    engine()->log().Info("attack");
    Show(fxImpact, true);
    Show(fxCharge, false);
  }
  if (eventName == moveEvent) {
    Show(trail, false);
    if (SkeletonAnimation* sk = spine.get()) {
      Tweens& tweens = Tweens::Of(*engine());
      TweenId back = tweens.LocalMove(sk->transform(), originPos, moveTime);
      tweens.SetEase(back, Ease::InOutSine);
    }
  }
  // The dash event marks the moment the body leaves; the move out is already under way.
}

void DodidDemoDash::OnAnimationComplete() {
  if (SkeletonAnimation* sk = spine.get()) sk->SetAnimation("idle", true);
  isAttacking = false;
  // Only the impact is hidden here; the charge goes at the attack event and the trail at the move
  // event.
  Show(fxImpact, false);
}

void DodidDemoDash::RemapRefs(RefRemapper& m) {
  m(flip);
  m(spine);
  m(trail);
  m(fxCharge);
  m(fxImpact);
}

}  // namespace gg
