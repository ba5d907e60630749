// The headless host: nothing is drawn until a screenshot asks for it, then the frame goes
// to an off-screen software target at the engine's screen size.
#include <memory>

#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "platform/backends/HeadlessAudio.h"
#include "platform/backends/OffscreenTarget.h"
#include "platform/backends/Raster.h"

namespace gg {

namespace {

class HeadlessHost final : public Host {
 public:
  explicit HeadlessHost(Engine& engine) : engine_(engine) {}
  ~HeadlessHost() override {
    if (raster_ && target_) raster_->ReleaseRenderer(target_->Renderer());
  }

  bool Screenshot(const std::filesystem::path& file, std::string* error) override {
    if (!raster_)
      raster_ = std::make_unique<Raster>(engine_.resources().contentDir(),
                                         [this](const std::string& m) { engine_.log().Error(m); });
    int w = engine_.screenWidth(), h = engine_.screenHeight();
    if (!target_) {
      target_ = std::make_unique<OffscreenTarget>(w, h);
    } else if (target_->Width() != w || target_->Height() != h) {
      raster_->ReleaseRenderer(target_->Renderer());
      target_->Resize(w, h);
    }
    if (!target_->Renderer()) {
      *error = "no off-screen target: " + target_->Error();
      return false;
    }
    engine_.BuildDrawList(list_);
    raster_->Draw(target_->Renderer(), list_);
    return target_->Screenshot(file, error);
  }

  AudioDevice* audio() override { return &audio_; }

 private:
  Engine& engine_;
  std::unique_ptr<Raster> raster_;
  std::unique_ptr<OffscreenTarget> target_;
  DrawList list_;
  HeadlessAudio audio_;
};

}  // namespace

std::unique_ptr<Host> Host::Headless(Engine& engine) { return std::make_unique<HeadlessHost>(engine); }

}  // namespace gg
