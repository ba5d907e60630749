// The sound output that needs SDL_mixer and its codecs. On the desktop it lives in a module
// of its own (gridguard-audio.so beside the executable): those libraries take longer to map
// than a window takes to open and show its first frame, so the window loads them on a
// worker thread once that frame is shown (see DeferredAudio). In the browser and the tests
// it is linked in.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace gg {

class AudioDevice;

struct AudioBackend {
  // The default output device (SDL_mixer), or a silent one that says why it is silent
  // through `onError` when none opens.
  std::unique_ptr<AudioDevice> (*open)(std::function<void(const std::string&)> onError);
};

// The backend, loaded on the first call (any thread); null with *error set when it cannot be.
const AudioBackend* LoadAudioBackend(std::string* error);

}  // namespace gg

// The module's one entry point (plain C name, looked up by the loader).
extern "C" const gg::AudioBackend* gg_audio_backend();
