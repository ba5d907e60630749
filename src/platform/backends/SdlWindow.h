// The desktop window: a resizable, high-DPI aware portrait window with a GPU renderer
// (software if none is available), input collected into InputFrame, and frame pacing.
// Game controllers come through SDL's game-controller layer (in a browser, the page's
// Gamepad support): each one plugged in is opened, and its buttons join the frame's input.
#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/InputFrame.h"

struct SDL_Window;
struct SDL_Renderer;
struct _SDL_GameController;

namespace gg {

class SdlWindow {
 public:
  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Window size in screen coordinates; the drawable may be larger on high-DPI displays.
  bool Open(int w, int h, const std::string& title, std::string* error);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }

  SDL_Renderer* Renderer() { return renderer_; }
  bool Accelerated() const { return accelerated_; }
  // Drawable size in pixels.
  void OutputSize(int& w, int& h);

  // Saves what has been drawn since the last Present(); call before presenting.
  bool Screenshot(const std::filesystem::path& file, std::string* err);
  void Present();

  // Drains pending events into `in`: per-frame fields (keys, text, press/release, quit)
  // start empty, held state and the pointer carry over from the previous call. Returns
  // false once quitting was requested.
  bool PollEvents(InputFrame& in);

  // Typed text arrives in InputFrame::textInput only while enabled (on by default).
  void SetTextInput(bool on);

  // Sleeps until 1/targetFps seconds have passed since the previous call, on the steady
  // clock the game's frame times are read from, and never less: frames keep to whole
  // periods, so a wait of N periods of game time ends on the Nth frame, not the one after.
  // Falls back to the current time when a frame overran, so a slow frame is not followed
  // by a burst. 0 or less: no wait, and the next call starts a fresh period.
  void PaceTo(double targetFps);

 private:
  void PointerFromWindow(float wx, float wy);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool accelerated_ = false;
  bool videoStarted_ = false;
  bool padsStarted_ = false;
  std::vector<_SDL_GameController*> pads_;  // the controllers open now
  // Pointer state that outlives a single PollEvents call.
  bool buttonDown_ = false, haveLastPointer_ = false;
  std::int64_t activeFinger_ = -1;
  bool fingerDown_ = false;
  float lastX_ = 0, lastY_ = 0;
  std::chrono::steady_clock::time_point nextFrame_{};  // the epoch: no period under way
};

}  // namespace gg
