// Headless screenshots: the frame goes to an off-screen software target at the engine's
// screen size. Made on the first screenshot; it has no sound of its own.
#include "platform/backends/OffscreenHost.h"

#include <memory>

#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Host.h"
#include "platform/Resources.h"
#include "platform/backends/OffscreenTarget.h"
#include "platform/backends/Raster.h"

namespace gg {

namespace {

// Draws the engine's current frame into an off-screen target and saves it to a file. Screenshot
// makes the target on first use, matches it to the engine's screen size, then has the engine fill
// list_, raster_ draw it and the target write it out. raster_ keeps textures tied to the target's
// renderer between calls, so they are released before that renderer goes.
class OffscreenHost final : public Host {
 public:
  explicit OffscreenHost(Engine& engine)
      : engine_(engine),
        raster_(engine.resources().contentDir(), [&engine](const std::string& m) { engine.log().Error(m); }) {}
  ~OffscreenHost() override {
    // Members are destroyed in reverse order, so target_ and its renderer go before raster_, whose
    // textures must be dropped first.
    if (target_) raster_.ReleaseRenderer(target_->Renderer());
  }

  bool Screenshot(const std::filesystem::path& file, std::string* error) override {
    int w = engine_.screenWidth(), h = engine_.screenHeight();
    if (!target_) {
      target_ = std::make_unique<OffscreenTarget>(w, h);
    } else if (target_->Width() != w || target_->Height() != h) {
      raster_.ReleaseRenderer(target_->Renderer());
      target_->Resize(w, h);
    }
    if (!target_->Renderer()) {
      *error = "no off-screen target: " + target_->Error();
      return false;
    }
    engine_.BuildDrawList(list_);
    raster_.Draw(target_->Renderer(), list_);
    return target_->Screenshot(file, error);
  }

  AudioDevice* audio() override { return nullptr; }

 private:
  Engine& engine_;
  Raster raster_;
  std::unique_ptr<OffscreenTarget> target_;
  DrawList list_;
};

}  // namespace

std::unique_ptr<Host> MakeOffscreenHost(Engine& engine) { return std::make_unique<OffscreenHost>(engine); }

}  // namespace gg
