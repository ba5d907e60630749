// The window host: SDL2 window, GPU (or software) renderer, SDL_mixer sound (its module
// loaded once the first frame is shown, see DeferredAudio). Each frame the engine's drawing
// goes through the same raster code as headless screenshots. In a browser (emscripten) the
// same host runs on the page's canvas, and the page's frame callback drives the frames.
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/stack.h>

extern "C" int gg_browser_frame(void* host);

// Calls gg_browser_frame(host) from each animation frame until it returns 0, then abandons
// the caller with emscripten's "unwind", which runs no destructors: the game's objects live
// on in the caller's stack frames. Every later entry into the game (frames, input and sound
// callbacks) must therefore run below those frames: the stack pointer is moved to `below`
// as soon as the unwinding is over, before any other event can run.
EM_JS(void, gg_run_frames, (void* host, void* below), {
  function tick() {
    stackRestore(below);
    const start = performance.now();
    const more = _gg_browser_frame(host);
    if (Module.onFrame) Module.onFrame(performance.now() - start);
    if (more) requestAnimationFrame(tick);
  }
  Promise.resolve().then(() => stackRestore(below));
  requestAnimationFrame(tick);
  throw "unwind";
});
#endif

#include <chrono>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Host.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/backends/DeferredAudio.h"
#include "platform/backends/Raster.h"
#include "platform/backends/SdlWindow.h"
#include "platform/backends/WindowHost.h"

#include <SDL.h>

namespace gg {

namespace {

class WindowHost final : public Host {
 public:
  explicit WindowHost(Engine& engine)
      : engine_(engine),
        raster_(engine.resources().contentDir(), [&engine](const std::string& m) { engine.log().Error(m); }),
        audio_([&engine](const std::string& m) { engine.log().Error(m); }) {
    // Frames follow each other: sizes that change every frame wait for a shared texture.
    raster_.SetRasterAtOnce(false);
    raster_.SetDiskCache(engine.config().dataFolder / "cache" / "pictures");
#ifndef __EMSCRIPTEN__
    // A frame that changes a preference (the game-play scene's start writes two) does not
    // wait for the disk. In a browser the files live in memory and are written in place.
    engine.prefs().WriteInBackground();
#endif
    raster_.LoadStartList();
  }
  ~WindowHost() override {
    raster_.RecordStart(false);
    if (window_.Renderer()) raster_.ReleaseRenderer(window_.Renderer());
  }

  bool Open(int w, int h, std::string* error) {
    if (!window_.Open(w, h, "Gridguard", error)) return false;
    int dw, dh;
    window_.OutputSize(dw, dh);
    engine_.SetScreenSize(dw, dh);
    return true;
  }

  bool CopyText(const std::string& text, std::string* error) override {
#ifdef __EMSCRIPTEN__
    // The page copies (navigator.clipboard, with a selection fallback) and reports a refusal.
    EM_ASM({ if (Module.copyText) Module.copyText(UTF8ToString($0)); }, text.c_str());
    return true;
#else
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    if (error) *error = SDL_GetError();
    return false;
#endif
  }

  bool Screenshot(const std::filesystem::path& file, std::string* error) override {
    Draw();
    return window_.Screenshot(file, error);
  }

  bool Poll(InputFrame& frame) override {
    bool open = window_.PollEvents(frame);
    if (frame.screenW > 0 && frame.screenH > 0) engine_.SetScreenSize(frame.screenW, frame.screenH);
    return open;
  }

  void Present() override {
    // Once a frame is on the screen, a frame that ends by making a scene keeps it there: the
    // new scene is shown from the next frame, after its Start (the game-play scene's level
    // panel, open until its menu's Start closes it, flashed over the loading screen).
    if (!shown_ || !engine_.scenes().BuiltThisFrame()) {
      Draw();
      window_.Present();
      shown_ = true;
    }
    engine_.prefs().ReportWriteErrors();
    audio_.FrameShown();
    FollowStart();
  }

  void Pace(double fps) override { window_.PaceTo(fps); }

  void RunFrames(const std::function<bool()>& frame) override {
#ifdef __EMSCRIPTEN__
    // The browser paints when it is ready (requestAnimationFrame); a blocking loop would
    // freeze the page. The caller's frames must outlive this call, so the page abandons it
    // (as exit-less emscripten programs do) and runs each frame on the stack below it.
    frame_ = frame;
    gg_run_frames(this, reinterpret_cast<void*>(emscripten_stack_get_current()));
#else
    while (frame()) {
      // Frames of a scene load under way are not held to the frame rate: they only report
      // the load's progress until the scene is built, so holding them back would only make
      // the next scene come up later. The start's hand-over counts as part of its load:
      // the loading scene goes at the first fixed step after the menu is built, and a frame
      // held to its turn would reach that step up to a period late. The pacing starts
      // afresh once the load is done.
      const double fps = engine_.time().targetFrameRate;
      window_.PaceTo(engine_.scenes().IsLoading() || HandingOver() ? 0 : fps > 0 ? fps : 60);
    }
#endif
  }

  // One browser frame; false once the game is over.
  bool BrowserFrame() { return frame_(); }

  AudioDevice* audio() override { return &audio_; }
  DrawCounters lastDraw() const override { return raster_.Counters(); }

 private:
  void Draw() {
    engine_.BuildDrawList(list_);
    raster_.Draw(window_.Renderer(), list_);
  }

  // The start list (Raster::RecordStart): noting begins once the first frame is shown (what
  // it draws cannot be made ahead of it) and ends with the first frame drawn after the
  // start's scenes have handed over (a scene loaded beside the first one, then the first
  // one gone: the loading screen and the menu), after 5 seconds, or at exit. Until then
  // each frame that no load is under way for (the loading scene's wait) spends a few
  // milliseconds of its unused time making the previous start's pictures and text.
  void FollowStart() {
    if (startDone_) return;
    const auto now = std::chrono::steady_clock::now();
    std::vector<int> scenes;
    for (const SceneInfo& scene : engine_.scenes().LoadedScenes()) scenes.push_back(scene.handle);
    if (!recording_) {
      raster_.RecordStart(true);
      recording_ = true;
      startedAt_ = now;
      scenes_ = std::move(scenes);
      return;
    }
    if (scenes != scenes_) {
      scenes_ = std::move(scenes);
      ++sceneChanges_;
    }
    if (sceneChanges_ >= 2 || now - startedAt_ > std::chrono::seconds(5)) {
      raster_.RecordStart(false);
      startDone_ = true;
      return;
    }
    if (warming_ && !engine_.scenes().IsLoading())
      warming_ = raster_.WarmStart(window_.Renderer(), kWarmSecondsPerFrame);
  }
  // Between the start's two scene changes: a scene built beside the first one, which is
  // still there.
  bool HandingOver() const { return recording_ && !startDone_ && sceneChanges_ == 1 && scenes_.size() > 1; }
  static constexpr double kWarmSecondsPerFrame = 0.004;
  bool shown_ = false;  // a frame has been presented
  bool recording_ = false, warming_ = true, startDone_ = false;
  int sceneChanges_ = 0;
  std::vector<int> scenes_;  // handles of the scenes loaded when the last frame was shown
  std::chrono::steady_clock::time_point startedAt_;

  Engine& engine_;
  SdlWindow window_;
  Raster raster_;
  DeferredAudio audio_;
  DrawList list_;
  std::function<bool()> frame_;
};

}  // namespace

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE int gg_browser_frame(void* host) {
  return static_cast<WindowHost*>(host)->BrowserFrame() ? 1 : 0;
}
#endif

std::unique_ptr<Host> OpenWindowHost(Engine& engine, int width, int height, std::string* error) {
  auto host = std::make_unique<WindowHost>(engine);
  if (!host->Open(width, height, error)) return nullptr;
  return host;
}

}  // namespace gg
