// Draws a DrawList with an SDL renderer. The same code serves a GPU window renderer and a
// software renderer on an off-screen surface, so headless screenshots show exactly what
// the window shows. Pictures come from contentDir/art. An upright picture lands on whole
// pixels and its SVG is rasterised at exactly the size it is drawn, so drawing it is a copy;
// a turned one (or one whose size is still changing) uses a bucketed size shared by nearby
// sizes and is scaled with filtering.
#pragma once
#include <filesystem>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/DrawList.h"
#include "platform/PictureInfo.h"

struct SDL_Renderer;

namespace gg {

class Raster {
 public:
  using ErrorSink = std::function<void(const std::string&)>;

  // Problems (missing or broken pictures, missing fonts) are reported once each through
  // `onError`; without one they go to stderr.
  explicit Raster(std::filesystem::path contentDir, ErrorSink onError = {});
  ~Raster();
  Raster(const Raster&) = delete;
  Raster& operator=(const Raster&) = delete;

  void SetErrorSink(ErrorSink onError);

  // Clears to list.clear and draws the commands in order. When the renderer's output size
  // differs from list.width x list.height, the list is scaled to fill the output.
  void Draw(SDL_Renderer* r, const DrawList& list);

  // On (the default; screenshots drawn one at a time): a picture at a new exact size is
  // rasterised on the first drawing that asks. Off (a window): it is drawn from a shared,
  // scaled size until the size has held for a frame, so sizes animated every frame are not
  // rasterised every frame.
  void SetRasterAtOnce(bool atOnce);
  // Waits until the background worker has finished every picture handed to it; the next
  // Draw shows them. For tests, which wait on what happened rather than on time.
  void WaitForBackground();

  // Keeps large exact-size rasters in `folder` between runs (a file per picture content and
  // size), so a start reads them instead of rasterising again. Empty: nothing is kept.
  void SetDiskCache(std::filesystem::path folder);

  // The start list, in the disk cache folder: the pictures and text lines a start drew
  // after its first frame, so the next start can make them while its first scene waits (a
  // loading scene's frames leave most of their time unused) instead of in the frame that
  // first shows them. Nothing is drawn differently: a texture made ahead is the one that
  // frame would have made. LoadStartList reads the previous run's list; RecordStart(true)
  // starts noting what is drawn, RecordStart(false) stops and writes the list when it
  // changed; WarmStart makes listed textures the cache lacks for about `seconds`, and is
  // false once nothing is left to make (or the list was made for another output size).
  void LoadStartList();
  void RecordStart(bool on);
  bool WarmStart(SDL_Renderer* r, double seconds);

  // What the last Draw cost.
  DrawCounters Counters() const;

  // Natural size of a picture, from its file.
  PictureInfo Info(const std::string& name);

  // Textures are cached per renderer. Call this before destroying a renderer this Raster
  // has drawn with, so a later renderer at the same address never sees stale textures.
  void ReleaseRenderer(SDL_Renderer* r);

  // Rasterisation width in pixels used for an SVG drawn `neededPx` wide: rounded up to a
  // step of 1/16 of the next power of two (at least 16), so nearby sizes share one
  // texture.
  static int SvgBucket(float neededPx);

  // Bytes of picture textures held in the cache, for tests and benchmarks.
  std::size_t PictureTextureBytes() const;
  // Bytes of text textures held in the cache, likewise.
  std::size_t TextTextureBytes() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Reads back the renderer's current target (w x h pixels) and writes it as a PNG, creating
// the parent folder. For a window, call after drawing and before presenting.
bool SavePng(SDL_Renderer* r, int w, int h, const std::filesystem::path& file, std::string* error);

}  // namespace gg
