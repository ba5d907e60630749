// Rides on every pooled effect source: each time its object is activated (the source then
// plays its clip) it watches the source once per frame, from the next frame on, and when
// the clip has finished runs the done callback, if one is set, and switches its own object
// off, which hands the source back to the pool. The callback stays set after it has run.
#pragma once
#include <functional>

#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace gg {

class DestroySound : public ComponentT<DestroySound> {
 public:
  Ref<AudioSource> _Audio;  // the source on the same object, fetched when created
  std::function<void()> onPlaySoundDone;
  RoutineId waitDone;

  DestroySound() = default;
  // A copy watches its own source: the original's running wait is not its own.
  DestroySound(const DestroySound& other)
      : ComponentT<DestroySound>(other), _Audio(other._Audio), onPlaySoundDone(other.onPlaySoundDone) {}

  AudioSource* Audio() const { return _Audio.get(); }
  void CTADone(std::function<void()> onDone) { onPlaySoundDone = std::move(onDone); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapRefs(RefRemapper& map) override;

 private:
  Routine WaitDone();
};

}  // namespace gg
