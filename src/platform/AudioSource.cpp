// Playing a clip through the engine's audio device.
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/AudioClips.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"

namespace gg {

// Plays a clip as one voice on the engine's audio device and keeps that voice's volume in step
// with the fields. Play records the voice and its device together; stopping, querying and volume
// changes reach the voice through Device(), which gives null once the engine has another device. A
// copy takes the settings but starts without a voice.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      mute(other.mute) {}

float AudioSource::EffectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

AudioDevice* AudioSource::Device() const {
  // A device swapped out since the voice started may be gone; only the current one is asked.
  return device_ && engine() && engine()->audio() == device_ ? device_ : nullptr;
}

void AudioSource::Play() {
  Stop();
  if (!isActiveAndEnabled() || clip.empty() || !engine()) return;
  AudioDevice* device = engine()->audio();
  if (!device) return;
  // The device plays by name, so it must have the files first; one set since the last lookup has
  // not been given them.
  AudioClips::Of(*engine()).EnsureLoaded();
  appliedVolume_ = EffectiveVolume();
  voice_ = device->Play(clip.name, appliedVolume_, loop);
  // Voice 0 means nothing started, so no device is remembered either.
  device_ = voice_ ? device : nullptr;
}

void AudioSource::Stop() {
  if (AudioDevice* device = Device(); device && voice_) device->Stop(voice_);
  voice_ = 0;
  device_ = nullptr;
}

bool AudioSource::isPlaying() const {
  AudioDevice* device = Device();
  return device && voice_ && device->IsPlaying(voice_);
}

void AudioSource::ApplyVolume() {
  const float v = EffectiveVolume();
  // Compares the clamped value: going from 1.5 to 2 stays at 1 and costs no device call.
  if (v == appliedVolume_) return;
  appliedVolume_ = v;
  if (AudioDevice* device = Device(); device && voice_) device->SetVolume(voice_, v);
}

void AudioSource::SetVolume(float v) {
  volume = v;
  ApplyVolume();
}

void AudioSource::SetMute(bool m) {
  mute = m;
  ApplyVolume();
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }
void AudioSource::LateUpdate() { ApplyVolume(); }

}  // namespace gg
