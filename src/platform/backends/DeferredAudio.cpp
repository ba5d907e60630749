// The window's sound output, its module loaded beside the first frames of the wait.
#include "platform/backends/DeferredAudio.h"

#include <cstdio>

#include "platform/backends/AudioBackend.h"
#include "platform/backends/HeadlessAudio.h"

namespace gg {

DeferredAudio::DeferredAudio(ErrorSink onError) : onError_(std::move(onError)) {}

DeferredAudio::~DeferredAudio() {
  // Destroying a joinable std::thread ends the process, and the worker still writes this object's
  // members, so destruction waits for the load.
  if (loader_.joinable()) loader_.join();
}

void DeferredAudio::LoadModule() const {
  backend_ = LoadAudioBackend(&loadError_);
  // Set last: the release store pairs with the acquire load in FrameShown, so a thread that sees
  // the flag also sees backend_ and loadError_.
  loaded_.store(true, std::memory_order_release);
}

void DeferredAudio::FrameShown() {
  if (device_) return;
  if (!started_) {
    started_ = true;
#ifdef __EMSCRIPTEN__
    LoadModule();  // linked in: nothing to wait for
#else
    loader_ = std::thread([this] { LoadModule(); });
#endif
    return;
  }
  // The worker's last step has run by now, so the join inside Device() has only the thread's exit
  // to wait for.
  if (loaded_.load(std::memory_order_acquire)) Device();
}

AudioDevice& DeferredAudio::Device() const {
  if (device_) return *device_;
  if (!started_) {
    // Marks the load as begun so that a later FrameShown does not start a second one.
    started_ = true;
    LoadModule();
  }
  if (loader_.joinable()) loader_.join();
  if (backend_) device_ = backend_->open(onError_);
  if (!device_) {
    const std::string message = "No audio device (" + loadError_ + "); continuing without sound";
    if (onError_)
      onError_(message);
    else
      std::fprintf(stderr, "%s\n", message.c_str());
    // Filling device_ with the silent device makes later calls return at the top, so the failure
    // is reported a single time.
    device_ = std::make_unique<HeadlessAudio>();
  }
  return *device_;
}

bool DeferredAudio::Load(const std::string& name, const std::filesystem::path& file, std::string* error) {
  return Device().Load(name, file, error);
}

float DeferredAudio::Duration(const std::string& name) const { return Device().Duration(name); }

int DeferredAudio::Play(const std::string& name, float volume, bool loop) { return Device().Play(name, volume, loop); }

void DeferredAudio::Stop(int voice) { Device().Stop(voice); }

void DeferredAudio::SetVolume(int voice, float volume) { Device().SetVolume(voice, volume); }

bool DeferredAudio::IsPlaying(int voice) const { return Device().IsPlaying(voice); }

double DeferredAudio::OutputSeconds() const { return Device().OutputSeconds(); }

void DeferredAudio::Advance(double seconds) {
  if (device_) device_->Advance(seconds);
}

}  // namespace gg
