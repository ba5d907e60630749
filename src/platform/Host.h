// The narrow interface between the engine and what shows it: a window on a real screen or
// an off-screen target for headless runs. Both draw through the same raster code.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/InputFrame.h"

namespace gg {

class AudioDevice;
class Engine;

class Host {
 public:
  virtual ~Host() = default;
  // Draws the engine's current state and writes it as a PNG.
  virtual bool Screenshot(const std::filesystem::path& file, std::string* error) = 0;
  // Window only: gathers this frame's input; false when the window was closed.
  virtual bool Poll(InputFrame& frame) { return true; }
  // Window only: draws the current state and shows it, then waits for the frame's turn.
  virtual void Present() {}
  virtual void Pace(double targetFps) {}
  // Window only: calls `frame` once a frame until it returns false. A desktop window loops
  // here, pacing each frame; in a browser the page's frame callback calls it instead and
  // this never returns (the page lives on; the caller's locals stay valid).
  virtual void RunFrames(const std::function<bool()>& frame) {}
  virtual AudioDevice* audio() = 0;
  // Window only: puts `text` on the system clipboard (the page's, in a browser).
  virtual bool CopyText(const std::string& text, std::string* error) {
    if (error) *error = "no clipboard in a run without a window";
    return false;
  }
  // What the last drawing cost (nothing drawn: zeros).
  virtual DrawCounters lastDraw() const { return {}; }

  static std::unique_ptr<Host> Headless(Engine& engine);
  // Null with *error set when no display can be opened.
  static std::unique_ptr<Host> Window(Engine& engine, int width, int height, std::string* error);
};

}  // namespace gg
