// The headless host: nothing is drawn until a screenshot asks for it, then the SDL backend
// is loaded and draws the frame off-screen (see OffscreenHost.cpp). Sound is headless.
#include <memory>

#include "platform/Engine.h"
#include "platform/Host.h"
#include "platform/backends/HeadlessAudio.h"
#include "platform/backends/SdlBackend.h"

namespace gg {

namespace {

class HeadlessHost final : public Host {
 public:
  explicit HeadlessHost(Engine& engine) : engine_(engine) {}

  bool Screenshot(const std::filesystem::path& file, std::string* error) override {
    if (!offscreen_) {
      const SdlBackend* backend = LoadSdlBackend(error);
      if (!backend) return false;
      offscreen_ = backend->offscreen(engine_);
    }
    return offscreen_->Screenshot(file, error);
  }

  AudioDevice* audio() override { return &audio_; }

 private:
  Engine& engine_;
  std::unique_ptr<Host> offscreen_;
  HeadlessAudio audio_;
};

}  // namespace

std::unique_ptr<Host> Host::Headless(Engine& engine) { return std::make_unique<HeadlessHost>(engine); }

}  // namespace gg
