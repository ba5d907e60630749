// The window host: SDL2 window, GPU (or software) renderer, SDL_mixer sound. Each frame the
// engine's drawing goes through the same raster code as headless screenshots.
#include <memory>

#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "platform/backends/MixerAudio.h"
#include "platform/backends/Raster.h"
#include "platform/backends/SdlWindow.h"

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
  }
  ~WindowHost() override {
    if (window_.Renderer()) raster_.ReleaseRenderer(window_.Renderer());
  }

  bool Open(int w, int h, std::string* error) {
    if (!window_.Open(w, h, "Gridguard", error)) return false;
    int dw, dh;
    window_.OutputSize(dw, dh);
    engine_.SetScreenSize(dw, dh);
    return true;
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
    Draw();
    window_.Present();
  }

  void Pace(double fps) override { window_.PaceTo(fps); }
  AudioDevice* audio() override { return &audio_; }
  DrawCounters lastDraw() const override { return raster_.Counters(); }

 private:
  void Draw() {
    engine_.BuildDrawList(list_);
    raster_.Draw(window_.Renderer(), list_);
  }

  Engine& engine_;
  SdlWindow window_;
  Raster raster_;
  MixerAudio audio_;
  DrawList list_;
};

}  // namespace

std::unique_ptr<Host> Host::Window(Engine& engine, int width, int height, std::string* error) {
  auto host = std::make_unique<WindowHost>(engine);
  if (!host->Open(width, height, error)) return nullptr;
  return host;
}

}  // namespace gg
