// The end of a pooled sound.
#include "audio/DestroySound.h"

#include "platform/Engine.h"
#include "platform/RefRemapper.h"

namespace gg {

void DestroySound::Awake() { _Audio = GetComponent<AudioSource>(); }

void DestroySound::OnEnable() { waitDone = StartRoutine(WaitDone()); }

void DestroySound::OnDisable() { StopRoutine(waitDone); }

void DestroySound::RemapRefs(RefRemapper& map) { map(_Audio); }

Routine DestroySound::WaitDone() {
  do {
    co_await NextFrame{};
  } while (Audio() && Audio()->isPlaying());
  // Called through a copy: the callback may set a new one while it runs.
  if (onPlaySoundDone) {
    std::function<void()> done = onPlaySoundDone;
    done();
  }
  gameObject()->SetActive(false);
}

}  // namespace gg
