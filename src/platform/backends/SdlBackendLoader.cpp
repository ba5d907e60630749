// Finds the SDL backend: linked into this binary (the browser build, the tests) or, on the
// desktop, the module gridguard-sdl.so beside the executable, opened on first use.
#include <memory>
#include <string>

#include "platform/Host.h"
#include "platform/backends/SdlBackend.h"

#ifndef __EMSCRIPTEN__
#include "platform/backends/ModuleEntry.h"

// Defined only where the backend's objects are linked in; null in the game binary.
extern "C" const gg::SdlBackend* gg_sdl_backend() __attribute__((weak));
#endif

namespace gg {

const SdlBackend* LoadSdlBackend(std::string* error) {
#ifdef __EMSCRIPTEN__
  return gg_sdl_backend();
#else
  if (gg_sdl_backend) return gg_sdl_backend();
  // Loaded once and kept for the life of the process (hosts and textures outlive any caller).
  static const SdlBackend* loaded = nullptr;
  static std::string failure;
  if (loaded) return loaded;
  if (failure.empty()) {
    if (void* entry = ModuleEntry("gridguard-sdl.so", "gg_sdl_backend", "the window and drawing backend", &failure)) {
      loaded = reinterpret_cast<const SdlBackend* (*)()>(entry)();
      return loaded;
    }
  }
  *error = failure;
  return nullptr;
#endif
}

std::unique_ptr<Host> Host::Window(Engine& engine, int width, int height, std::string* error) {
  const SdlBackend* backend = LoadSdlBackend(error);
  return backend ? backend->window(engine, width, height, error) : nullptr;
}

}  // namespace gg
