// Software-rendered off-screen surface.
#include "platform/backends/OffscreenTarget.h"

#include <SDL.h>

#include <algorithm>

#include "platform/backends/Raster.h"

namespace gg {

// Keeps a surface and a software renderer that draws into its memory, so pixels can be read back
// directly. On failure Create leaves renderer_ null and the reason in error_, and Screenshot and
// Pixel test renderer_ before they use it. Resize runs Destroy and then Create, with sizes held to
// at least 1.
OffscreenTarget::OffscreenTarget(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)) { Create(); }

OffscreenTarget::~OffscreenTarget() { Destroy(); }

void OffscreenTarget::Create() {
  error_.clear();
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    error_ = "Off-screen surface " + std::to_string(w_) + "x" + std::to_string(h_) + ": " + SDL_GetError();
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) error_ = std::string("Off-screen software renderer: ") + SDL_GetError();
}

void OffscreenTarget::Destroy() {
  // The renderer draws into the surface, so it goes first.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

void OffscreenTarget::Resize(int w, int h) {
  w = std::max(1, w);
  h = std::max(1, h);
  // Asking for a renderer as well lets a call with the same size retry a creation that failed.
  if (w == w_ && h == h_ && renderer_) return;
  Destroy();
  w_ = w;
  h_ = h;
  Create();
}

bool OffscreenTarget::Screenshot(const std::filesystem::path& file, std::string* err) {
  if (!renderer_) {
    if (err) *err = "Screenshot " + file.string() + ": " + error_;
    return false;
  }
  return SavePng(renderer_, w_, h_, file, err);
}

std::uint32_t OffscreenTarget::Pixel(int x, int y) {
  if (!renderer_ || x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  SDL_RenderFlush(renderer_);
  // pitch counts bytes and may exceed 4 * w_, so the row is found in bytes before x indexes whole
  // pixels.
  const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::size_t>(y) * surface_->pitch;
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

}  // namespace gg
