// The animation driver: playback on the model's skeleton and the one-shot actions its
// start, event and completion notifications run.
#include "units/SpineAnimationController.h"

#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/SkeletonAnimation.h"
#include "units/UnitInfo.h"

namespace gg {

// Plays named animations on the skeleton beside it and turns the skeleton's start, event and
// completion signals into registered actions that run once. OnGetInfo configures the skeleton,
// starts "idle" and subscribes; from then on the listeners lead to OnStart, OnEvent and
// OnComplete, which take an action out of its slot before running it. Because the listeners hold
// this object's address, OnDestroy has to remove them. Copying carries over the skeleton reference
// and pre_Anim but no subscription, so a copy gets no notifications until its own OnGetInfo.
SpineAnimationController::SpineAnimationController(const SpineAnimationController& other)
    : ComponentT<SpineAnimationController>(other), skeleton_(other.skeleton_), pre_Anim(other.pre_Anim) {}

SkeletonAnimation* SpineAnimationController::skeleton() const {
  // Looked up on first use and cached; null while there is no game object or no skeleton on it.
  if (!skeleton_ && gameObject()) skeleton_ = gameObject()->GetComponent<SkeletonAnimation>();
  return skeleton_.get();
}

void SpineAnimationController::OnGetInfo(const UnitInfoPtr& unitSpineInfo) {
  SkeletonAnimation* sk = skeleton();
  if (!sk || !unitSpineInfo) return;
  const SpineInfo& spine = unitSpineInfo->spineInfo;
  if (spine.skinName) sk->initialSkinName = *spine.skinName;
  sk->skeletonDataName = spine.dataAsset;
  sk->sortingLayerName = "Unit";
  sk->startAnimation.clear();
  sk->Initialize();
  sk->ClearTracks();
  Play("idle", true);
  Subscribe();
}

void SpineAnimationController::Subscribe() {
  SkeletonAnimation* sk = skeleton();
  // Calling again for the same skeleton adds nothing, so a repeated OnGetInfo does not double the
  // signals; for a different skeleton the old listeners go first.
  if (!sk || subscribedTo_ == sk) return;
  if (SkeletonAnimation* old = subscribedTo_.get())
    for (int id : listenerIds_) old->RemoveListener(id);
  listenerIds_[0] = sk->AddStartListener([this](const std::string&) { OnStart(); });
  listenerIds_[1] = sk->AddEventListener([this](const std::string&, const std::string& ev) { OnEvent(ev); });
  listenerIds_[2] = sk->AddCompleteListener([this](const std::string&) { OnComplete(); });
  subscribedTo_ = sk;
}

void SpineAnimationController::OnDestroy() {
  if (SkeletonAnimation* sk = subscribedTo_.get())
    for (int id : listenerIds_) sk->RemoveListener(id);
  subscribedTo_ = nullptr;
}

void SpineAnimationController::OnStart() {
  if (!startHandle) return;
  // Emptied before the call, so an action that registers a new start action keeps it for the next
  // start instead of having it wiped on return.
  Action run = std::move(startHandle);
  startHandle = nullptr;
  run();
}

void SpineAnimationController::OnEvent(const std::string& eventName) {
  auto it = dic_EventHandle.find(eventName);
  if (it == dic_EventHandle.end()) return;
  Action run = std::move(it->second);
  // Erasing first leaves no iterator in use while the action runs, which may itself add or clear
  // event actions.
  dic_EventHandle.erase(it);
  if (run) run();
}

void SpineAnimationController::OnComplete() {
  // Undoes the speed set by the timed Play before the end action runs, since that action may start
  // another timed animation whose speed must stand.
  if (SkeletonAnimation* sk = skeleton()) sk->SetTimeScale(1);
  if (!endHandle) return;
  Action run = std::move(endHandle);
  endHandle = nullptr;
  run();
}

bool SpineAnimationController::CheckAnim(const std::string& animName) {
  SkeletonAnimation* sk = skeleton();
  return sk && sk->HasAnimation(animName);
}

void SpineAnimationController::Play(const std::string& animName, bool loop) {
  SkeletonAnimation* sk = skeleton();
  if (!sk) return;
  sk->SetToSetupPose();
  sk->ClearTracks();
  sk->SetAnimation(animName, loop);
}

void SpineAnimationController::PlayNotClear(const std::string& animName, bool loop) {
  if (SkeletonAnimation* sk = skeleton()) sk->SetAnimation(animName, loop);
}

void SpineAnimationController::Play(const std::string& animName, float timeDelay, bool loop) {
  SkeletonAnimation* sk = skeleton();
  if (!sk) return;
  float duration = sk->Duration(animName);
  // Only ever speeds up: a 2 second animation with timeDelay 0.5 runs at speed 4, while a
  // timeDelay of 0 or one not below the duration leaves the speed alone.
  if (timeDelay > 0 && timeDelay < duration) sk->SetTimeScale(duration / timeDelay);
  Play(animName, loop);
}

void SpineAnimationController::SetEvent(const std::string& eventName, Action eventHandle) {
  // Replaces an action already under that name, unlike AddSkillEvent, which keeps the first.
  dic_EventHandle[eventName] = std::move(eventHandle);
}

void SpineAnimationController::SetStartEvent(Action eventHandle) { startHandle = std::move(eventHandle); }
void SpineAnimationController::SetEndEvent(Action eventHandle) { endHandle = std::move(eventHandle); }

int SpineAnimationController::LayerOrder() const {
  SkeletonAnimation* sk = skeleton();
  return sk ? sk->sortingOrder : 0;
}

void SpineAnimationController::SetLayerOrder(int order) {
  if (SkeletonAnimation* sk = skeleton()) sk->sortingOrder = order;
}

std::string SpineAnimationController::SortingLayer() const {
  SkeletonAnimation* sk = skeleton();
  return sk ? sk->sortingLayerName : std::string();
}

void SpineAnimationController::SetSortingLayer(const std::string& layer) {
  if (SkeletonAnimation* sk = skeleton()) sk->sortingLayerName = layer;
}

void SpineAnimationController::HoldStill(bool still) {
  if (SkeletonAnimation* s = skeleton()) s->holdStill = still;
}

void SpineAnimationController::Pause() {
  if (SkeletonAnimation* sk = skeleton()) sk->SetEnabled(false);
}

void SpineAnimationController::Resume() {
  if (SkeletonAnimation* sk = skeleton()) sk->SetEnabled(true);
}

void SpineAnimationController::ResetAllEvent() {
  startHandle = nullptr;
  endHandle = nullptr;
  dic_EventHandle.clear();
}

void SpineAnimationController::RemapRefs(RefRemapper& m) { m(skeleton_); }

}  // namespace gg
