// A drawing target without a window: an ARGB8888 surface with a software renderer on it.
// Needs no video subsystem or display, so tests, tools and CI can render and screenshot.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace gg {

class OffscreenTarget {
 public:
  OffscreenTarget(int w, int h);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  // Null if the surface or renderer could not be created (see Error()).
  SDL_Renderer* Renderer() { return renderer_; }
  const std::string& Error() const { return error_; }
  int Width() const { return w_; }
  int Height() const { return h_; }

  bool Screenshot(const std::filesystem::path& file, std::string* err);

  // Replaces surface and renderer when the size changes (sizes below 1 become 1). The old
  // renderer is destroyed: call Raster::ReleaseRenderer(Renderer()) first.
  void Resize(int w, int h);

  // The pixel at (x, y) as 0xAARRGGBB after pending drawing is finished; 0 outside.
  std::uint32_t Pixel(int x, int y);

 private:
  void Create();
  void Destroy();

  int w_ = 0, h_ = 0;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string error_;
};

}  // namespace gg
