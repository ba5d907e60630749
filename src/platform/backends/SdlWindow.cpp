// SDL2 window, renderer and event translation.
#include "platform/backends/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <thread>

#include "platform/backends/Raster.h"

namespace gg {

namespace {

// Lower-case names of the keys game code asks about; empty for keys it never uses.
std::string KeyName(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('a' + (k - SDLK_a)));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return std::string(1, static_cast<char>('1' + (k - SDLK_KP_1)));
  switch (k) {
    case SDLK_KP_0: return "0";
    case SDLK_SPACE: return "space";
    case SDLK_ESCAPE: return "escape";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "return";
    case SDLK_BACKSPACE: return "backspace";
    case SDLK_TAB: return "tab";
    case SDLK_DELETE: return "delete";
    case SDLK_LEFT: return "left";
    case SDLK_RIGHT: return "right";
    case SDLK_UP: return "up";
    case SDLK_DOWN: return "down";
    default: return {};
  }
}

// The game's name of a controller button, or "" for one it does not use.
const char* PadName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "a";
    case SDL_CONTROLLER_BUTTON_B: return "b";
    case SDL_CONTROLLER_BUTTON_X: return "x";
    case SDL_CONTROLLER_BUTTON_Y: return "y";
    case SDL_CONTROLLER_BUTTON_START: return "start";
    case SDL_CONTROLLER_BUTTON_BACK: return "back";
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return "up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return "down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return "left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return "right";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "lb";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rb";
    default: return "";
  }
}

}  // namespace

SdlWindow::~SdlWindow() { Close(); }

bool SdlWindow::Open(int w, int h, const std::string& title, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    Close();
    return false;
  };
  Close();
  // Touch and mouse are translated separately below; SDL's synthetic copies of each
  // other would count every tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("Cannot start video: ") + SDL_GetError());
  videoStarted_ = true;
  // Without controller support the window still plays by pointer and keys. Controllers
  // already plugged in arrive as "added" events at the first poll.
  padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
#ifdef __EMSCRIPTEN__
  // A page without a hardware WebGL draws with the software renderer, whose frame buffer
  // has the canvas's CSS size: it would fill only part of a high-DPI canvas.
  if (const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER); driver && SDL_strcmp(driver, "software") == 0)
    flags &= ~Uint32(SDL_WINDOW_ALLOW_HIGHDPI);
#endif
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, w),
                             std::max(1, h), flags);
  if (!window_) return fail(std::string("Cannot create window: ") + SDL_GetError());
  // No vsync: PaceTo decides the frame rate, and a missing vsync never stalls the loop.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return fail(std::string("Cannot create a renderer: ") + SDL_GetError());
  SDL_RendererInfo info{};
  accelerated_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
  SDL_StartTextInput();
  buttonDown_ = fingerDown_ = haveLastPointer_ = false;
  nextFrame_ = {};
  return true;
}

void SdlWindow::Close() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  pads_.clear();
  if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  padsStarted_ = false;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoStarted_ = false;
}

void SdlWindow::OutputSize(int& w, int& h) {
  w = h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return;
  if (window_) SDL_GetWindowSizeInPixels(window_, &w, &h);
}

bool SdlWindow::Screenshot(const std::filesystem::path& file, std::string* err) {
  int w = 0, h = 0;
  OutputSize(w, h);
  return SavePng(renderer_, w, h, file, err);
}

void SdlWindow::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

void SdlWindow::SetTextInput(bool on) {
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlWindow::PointerFromWindow(float wx, float wy) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  OutputSize(dw, dh);
  const float px = ww > 0 ? wx * static_cast<float>(dw) / static_cast<float>(ww) : wx;
  const float py = wh > 0 ? wy * static_cast<float>(dh) / static_cast<float>(wh) : wy;
  lastX_ = px;
  lastY_ = static_cast<float>(dh) - py;
  haveLastPointer_ = true;
}

bool SdlWindow::PollEvents(InputFrame& in) {
  in.quit = false;
  in.keysDown.clear();
  in.padDown.clear();
  in.textInput.clear();
  in.pressedThisFrame = in.releasedThisFrame = false;
  if (!window_) {
    in.quit = true;
    return false;
  }
  const Uint32 id = SDL_GetWindowID(window_);
  bool fingerEvent = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        in.quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.windowID == id && e.window.event == SDL_WINDOWEVENT_CLOSE) in.quit = true;
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_)
          PointerFromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown_) break;
        PointerFromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        if (e.type == SDL_MOUSEBUTTONDOWN && !buttonDown_) {
          buttonDown_ = true;
          in.pressedThisFrame = true;
        } else if (e.type == SDL_MOUSEBUTTONUP && buttonDown_) {
          buttonDown_ = false;
          in.releasedThisFrame = true;
        }
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only the first finger down drives the pointer until it lifts.
        if (e.type == SDL_FINGERDOWN && !fingerDown_ && !buttonDown_) {
          fingerDown_ = true;
          activeFinger_ = e.tfinger.fingerId;
          buttonDown_ = true;
          in.pressedThisFrame = true;
        } else if (!fingerDown_ || e.tfinger.fingerId != activeFinger_) {
          break;
        }
        int dw = 0, dh = 0;
        OutputSize(dw, dh);
        lastX_ = e.tfinger.x * static_cast<float>(dw);
        lastY_ = (1.0f - e.tfinger.y) * static_cast<float>(dh);
        haveLastPointer_ = true;
        fingerEvent = true;
        if (e.type == SDL_FINGERUP) {
          fingerDown_ = false;
          buttonDown_ = false;
          in.releasedThisFrame = true;
        }
        break;
      }
      case SDL_KEYDOWN:
        if (!e.key.repeat) {
          std::string name = KeyName(e.key.keysym.sym);
          if (!name.empty()) in.keysDown.push_back(std::move(name));
        }
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_IsGameController(e.cdevice.which))
          if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
            if (std::find(pads_.begin(), pads_.end(), pad) == pads_.end()) pads_.push_back(pad);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which)) {
          pads_.erase(std::remove(pads_.begin(), pads_.end(), pad), pads_.end());
          SDL_GameControllerClose(pad);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (const char* name = PadName(e.cbutton.button); *name) in.padDown.emplace_back(name);
        break;
      case SDL_TEXTINPUT:
        in.textInput += e.text.text;
        break;
      default:
        break;
    }
  }

  const SDL_Keymod mods = SDL_GetModState();
  in.ctrl = (mods & (KMOD_CTRL | KMOD_GUI)) != 0;
  in.shift = (mods & KMOD_SHIFT) != 0;

  const bool mouseInside = SDL_GetMouseFocus() == window_;
  if (mouseInside && !fingerDown_ && !fingerEvent) {
    // Covers a cursor that sits still in the window since it opened (no motion events).
    int mx = 0, my = 0;
    SDL_GetMouseState(&mx, &my);
    PointerFromWindow(static_cast<float>(mx), static_cast<float>(my));
  }
  OutputSize(in.screenW, in.screenH);
  in.buttonDown = buttonDown_;
  in.hasPointer = haveLastPointer_ && (mouseInside || buttonDown_ || fingerEvent || in.releasedThisFrame);
  in.pointerX = lastX_;
  in.pointerY = lastY_;
  return !in.quit;
}

void SdlWindow::PaceTo(double targetFps) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point now = Clock::now();
  if (targetFps <= 0) {
    nextFrame_ = {};
    return;
  }
  // Rounded up to the clock's tick: N periods are never shorter than N / targetFps seconds.
  const auto period = std::chrono::ceil<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
  if (nextFrame_ == Clock::time_point{} || now > nextFrame_ + period) {
    nextFrame_ = now + period;
    return;
  }
  // To the tick itself, never short of it (a sleep in whole milliseconds rounded down would
  // start most frames early, and the frame a one-second wait ends on one period late).
  if (now < nextFrame_) std::this_thread::sleep_until(nextFrame_);
  nextFrame_ += period;
}

}  // namespace gg
