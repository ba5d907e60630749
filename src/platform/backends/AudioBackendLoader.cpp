// Finds the sound backend: linked into this binary (the browser build, the tests) or, on the
// desktop, the module gridguard-audio.so beside the executable, opened on first use.
#include <mutex>
#include <string>

#include "platform/backends/AudioBackend.h"

#ifndef __EMSCRIPTEN__
#include "platform/backends/ModuleEntry.h"

// Defined only where the sound module's objects are linked in; null elsewhere.
extern "C" const gg::AudioBackend* gg_audio_backend() __attribute__((weak));
#endif

namespace gg {

const AudioBackend* LoadAudioBackend(std::string* error) {
#ifdef __EMSCRIPTEN__
  return gg_audio_backend();
#else
  if (gg_audio_backend) return gg_audio_backend();
  // Loaded once and kept for the life of the process (devices outlive any caller). The
  // window loads it on a worker thread, so the first call may come from any thread.
  static std::mutex lock;
  static const AudioBackend* loaded = nullptr;
  static std::string failure;
  std::lock_guard<std::mutex> hold(lock);
  if (loaded) return loaded;
  if (failure.empty()) {
    if (void* entry = ModuleEntry("gridguard-audio.so", "gg_audio_backend", "the sound backend", &failure)) {
      loaded = reinterpret_cast<const AudioBackend* (*)()>(entry)();
      return loaded;
    }
  }
  *error = failure;
  return nullptr;
#endif
}

}  // namespace gg
