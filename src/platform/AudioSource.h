// A sound player on a scene object: plays its clip on the engine's audio device at its
// volume, once or looping. With playOnAwake it starts each time its object becomes active
// (not only the first time), which is how pooled one-shot sources are fired: give the clip,
// activate the object. Deactivating or destroying the object stops its voice.
//
// Without an audio device (unit tests that set none) nothing plays and isPlaying() is false.
#pragma once
#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace gg {

class AudioDevice;

class AudioSource : public ComponentT<AudioSource> {
 public:
  AudioClip clip;
  float volume = 1;  // 0..1
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;

  AudioSource() = default;
  // A copy is a new player: the original's voice stays with the original.
  AudioSource(const AudioSource& other);

  // Starts the clip from its beginning (a playing voice is replaced). Only a live source
  // plays; an empty clip or a missing device plays nothing.
  void Play();
  void Stop();
  // Asks the device whether this source's voice is still sounding.
  bool isPlaying() const;
  // The device's voice of the last Play, 0 when none was started.
  int voice() const { return voice_; }

  // Writing the fields directly takes effect at the end of the frame; these apply at once.
  void SetVolume(float v);
  void SetMute(bool m);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  float EffectiveVolume() const;
  // The device that holds the voice, when it is still the engine's device.
  AudioDevice* Device() const;
  void ApplyVolume();

  AudioDevice* device_ = nullptr;
  int voice_ = 0;
  float appliedVolume_ = -1;
};

}  // namespace gg
