// The window's sound output. The sound module (SDL_mixer and its codecs, see AudioBackend)
// is loaded on a worker thread once the first frame is shown, so it holds up neither the
// window's opening nor that frame: while a library is being mapped, the dynamic loader
// keeps every other thread from starting a thread or loading a library, which opening a
// window and drawing a frame both do. The device is opened on the window's thread once the
// load is over (FrameShown, each frame) or when sound is first asked for, which then waits
// for the load (or loads the module there, when it has not started). Until then nothing
// can have played, so the game time that passes is not told to it. A module that cannot
// be loaded is reported once and the game goes on silent, its clips "playing" for their
// length in game time as they do without a device.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/AudioDevice.h"

namespace gg {

struct AudioBackend;

class DeferredAudio final : public AudioDevice {
 public:
  using ErrorSink = std::function<void(const std::string&)>;

  explicit DeferredAudio(ErrorSink onError);
  ~DeferredAudio() override;
  DeferredAudio(const DeferredAudio&) = delete;
  DeferredAudio& operator=(const DeferredAudio&) = delete;

  // After each shown frame: the first call starts loading the module, later ones open the
  // device once it is loaded. Never waits.
  void FrameShown();

  bool Load(const std::string& name, const std::filesystem::path& file, std::string* error) override;
  float Duration(const std::string& name) const override;
  int Play(const std::string& name, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  bool IsPlaying(int voice) const override;
  void Advance(double seconds) override;
  // Opens the device: asking what it has played means sound is wanted.
  double OutputSeconds() const override;

 private:
  void LoadModule() const;
  // The device, waiting for the load and opening it on first use.
  AudioDevice& Device() const;

  ErrorSink onError_;
  // Written by the loading thread only until `loaded_` is set (and it is joined).
  mutable const AudioBackend* backend_ = nullptr;
  mutable std::string loadError_;
  mutable std::atomic<bool> loaded_{false};
  mutable bool started_ = false;
  mutable std::thread loader_;
  mutable std::unique_ptr<AudioDevice> device_;
};

}  // namespace gg
