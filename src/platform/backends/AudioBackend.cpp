// The sound module's entry point: the table of what it offers.
#include "platform/backends/AudioBackend.h"

#include "platform/backends/MixerAudio.h"

namespace {

std::unique_ptr<gg::AudioDevice> OpenMixerAudio(std::function<void(const std::string&)> onError) {
  return std::make_unique<gg::MixerAudio>(std::move(onError));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const gg::AudioBackend* gg_audio_backend() {
  static const gg::AudioBackend backend{&OpenMixerAudio};
  return &backend;
}
