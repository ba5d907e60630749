// The hosts that need the SDL family (window, renderer, image, font and sound codecs). On the
// desktop they live in a module of their own (gridguard-sdl.so beside the executable) that is
// loaded the first time a window opens or a headless run draws a screenshot, so a headless
// run that draws nothing never maps those libraries. In the browser they are linked in.
#pragma once
#include <memory>
#include <string>

namespace gg {

class Engine;
class Host;

struct SdlBackend {
  // A window of width x height; null with *error set when no display can be opened.
  std::unique_ptr<Host> (*window)(Engine& engine, int width, int height, std::string* error);
  // Draws the engine's frame on an off-screen software target for Screenshot(); no window,
  // no sound.
  std::unique_ptr<Host> (*offscreen)(Engine& engine);
};

// The backend, loaded on the first call; null with *error set when it cannot be loaded.
const SdlBackend* LoadSdlBackend(std::string* error);

}  // namespace gg

// The module's one entry point (plain C name, looked up by the loader).
extern "C" const gg::SdlBackend* gg_sdl_backend();
