// DrawList rasteriser on SDL_Renderer. Every quad (pictures, tiles, rectangles, text) goes
// through SDL_RenderGeometry so rotation, flips, colour modulation and alpha behave the
// same on GPU and software renderers.
#include "platform/backends/Raster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/PictureIndex.h"

namespace gg {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Cache limits. Picture textures are bounded by bytes (large SVG backgrounds dominate), as
// screens of the output's pixels: a battle frame draws about 1.6 screens of distinct
// pictures, and a cache that kept every size an animation ever asked for grew by the
// minute. Text is bounded by entry count (many small strings) and by bytes, a screen of
// the output's pixels: every new string (a countdown, a score) is an entry of its own, and
// a long session at a large size otherwise filled the count with large ones.
constexpr std::size_t kPictureBudgetScreens = 3;
constexpr std::size_t kMinPictureBudgetBytes = 4u * 1024 * 1024;
constexpr std::size_t kTextEntryCap = 768;
constexpr std::size_t kMinTextBudgetBytes = 1u * 1024 * 1024;
// A tiled command repeats at most this many times per axis; beyond that the tile size is
// degenerate input rather than art.
constexpr int kMaxTilesPerAxis = 512;
constexpr int kMaxSvgPx = 8192;
// Frames an exact size must be asked for in a row before a window rasterises it (a sixth
// of a second at 60 frames a second).
constexpr std::uint64_t kHoldFrames = 10;
constexpr int kMaxFontPx = 1024;

std::size_t HashCombine(std::size_t seed, std::size_t v) {
  return seed ^ (v + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

struct PictureKey {
  SDL_Renderer* renderer;
  std::string name;
  int bucketW, bucketH;  // SVG rasterisation size (height 0 when the aspect ratio decides); 0 for PNG
  bool exact = false;    // a texture of exactly bucketW x bucketH, drawn as a copy
  bool operator==(const PictureKey&) const = default;
};

// When a picture was first and last asked for at one exact size (window renderers).
struct SizeSeen {
  std::uint64_t first = 0, last = 0;
};

struct TextKey {
  SDL_Renderer* renderer;
  std::string text;
  int px;
  bool bold;
  int outline;
  bool operator==(const TextKey&) const = default;
};

struct FontKey {
  int px;
  bool bold;
  int outline;
  bool operator==(const FontKey&) const = default;
};

struct KeyHash {
  std::size_t operator()(const PictureKey& k) const {
    std::size_t h = std::hash<std::string>()(k.name);
    h = HashCombine(h, std::hash<const void*>()(k.renderer));
    h = HashCombine(h, k.exact ? 1 : 0);
    return HashCombine(h, static_cast<std::size_t>(k.bucketW) * 16384 + static_cast<std::size_t>(k.bucketH));
  }
  std::size_t operator()(const TextKey& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    h = HashCombine(h, std::hash<const void*>()(k.renderer));
    h = HashCombine(h, static_cast<std::size_t>(k.px) * 4 + (k.bold ? 1 : 0));
    return HashCombine(h, static_cast<std::size_t>(k.outline));
  }
  std::size_t operator()(const FontKey& k) const {
    return static_cast<std::size_t>(k.px) * 64 + static_cast<std::size_t>(k.outline) * 2 + (k.bold ? 1 : 0);
  }
};

struct TextureEntry {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  bool opaque = false;  // every pixel fully opaque: drawn without blending when not faded
  std::uint64_t lastUse = 0;
  std::size_t bytes = 0;
  bool warmed = false;  // made ahead from the start list and not drawn since
};

// What a picture name resolved to; looked up once per name.
struct Picture {
  fs::path file;
  bool svg = false;
  PictureInfo info;
  std::string svgData;  // file contents, read on first rasterisation
  bool broken = false;  // loading failed once; not retried every frame
  bool hasLast = false;
  PictureKey last{};    // the texture of this picture made or drawn most recently
};

SDL_Color ToSdl(const Color& c, float alphaScale = 1.0f) {
  auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return SDL_Color{ch(c.r), ch(c.g), ch(c.b), ch(c.a * alphaScale)};
}

// An SDL stream that appends whatever is written to a string, so a PNG is encoded in
// memory and its file written in one checked step.
SDL_RWops* StringWriter(std::string* out) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = out;
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    return count;
  };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

// Writes all of `bytes` to `file` (created or truncated); errno text on failure, including
// one reported only when the file is closed (a full disk, a full device).
bool WriteWhole(const fs::path& file, const std::string& bytes, std::string* why) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return (*why = std::string("cannot open: ") + std::strerror(errno), false);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      *why = std::string("cannot write: ") + std::strerror(n < 0 ? errno : ENOSPC);
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) return (*why = std::string("cannot write: ") + std::strerror(errno), false);
  return true;
}

// `src` resampled to exactly w x h: copied when it already is, cropped when it is at most a
// pixel larger on an axis (the rasteriser rounds sizes up), else averaged over the area
// each output pixel covers, with colour weighted by alpha so transparent edges do not
// darken. Frees `src`. Null when a surface cannot be made.
SDL_Surface* FitSurface(SDL_Surface* src, int w, int h) {
  if (src->w == w && src->h == h) return src;
  SDL_Surface* in = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(src);
  if (!in) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    SDL_FreeSurface(in);
    return nullptr;
  }
  auto px = [](SDL_Surface* s, int x, int y) -> Uint32& {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
  };
  if (in->w >= w && in->w <= w + 1 && in->h >= h && in->h <= h + 1) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px(out, x, y) = px(in, x, y);
  } else {
    const double fx = static_cast<double>(in->w) / w, fy = static_cast<double>(in->h) / h;
    for (int y = 0; y < h; ++y) {
      const double sy0 = y * fy, sy1 = (y + 1) * fy;
      for (int x = 0; x < w; ++x) {
        const double sx0 = x * fx, sx1 = (x + 1) * fx;
        double a = 0, r = 0, g = 0, b = 0, area = 0;
        for (int yy = static_cast<int>(sy0); yy < in->h && yy < sy1; ++yy) {
          const double wy = std::min<double>(yy + 1, sy1) - std::max<double>(yy, sy0);
          for (int xx = static_cast<int>(sx0); xx < in->w && xx < sx1; ++xx) {
            const double wgt = wy * (std::min<double>(xx + 1, sx1) - std::max<double>(xx, sx0));
            const Uint32 p = px(in, xx, yy);
            const double pa = (p >> 24) * wgt;
            a += pa;
            r += ((p >> 16) & 255) * pa;
            g += ((p >> 8) & 255) * pa;
            b += (p & 255) * pa;
            area += wgt;
          }
        }
        auto ch = [](double v) { return static_cast<Uint32>(std::clamp(std::lround(v), 0L, 255L)); };
        const Uint32 oa = area > 0 ? ch(a / area) : 0;
        px(out, x, y) = a > 0 ? (oa << 24) | (ch(r / a) << 16) | (ch(g / a) << 8) | ch(b / a) : 0;
      }
    }
  }
  SDL_FreeSurface(in);
  return out;
}

// An SVG document rasterised to an ARGB8888 surface: exactly rasterW x rasterH when `exact`,
// else rasterW wide (and rasterH high when not 0) with the aspect ratio kept. Touches
// nothing shared, so several can run at once on worker threads. Null when it fails.
SDL_Surface* RasterSvg(const std::string& data, const PictureInfo& info, int rasterW, int rasterH, bool exact) {
  int askW = rasterW, askH = rasterH;
  if (exact && info.widthPx > 0 && info.heightPx > 0) {
    // The rasteriser scales both axes alike: cover the exact size, then fit to it.
    const float pw = static_cast<float>(info.widthPx), ph = static_cast<float>(info.heightPx);
    const float scale = std::max(rasterW / pw, rasterH / ph);
    askW = std::clamp(static_cast<int>(std::ceil(pw * scale - 1e-3f)), 1, kMaxSvgPx);
    askH = 0;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, askW, askH) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!surface) return nullptr;
  if (surface->w <= 0 || surface->h <= 0) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  if (exact) surface = FitSurface(surface, rasterW, rasterH);
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surface);
    surface = converted;
  }
  return surface;
}

// Rasters kept on disk between runs, so a start does not rasterise its large pictures again:
// a file per picture content and size, raw ARGB8888 rows behind a 16-byte header. Only
// pictures at least this many pixels are kept; small ones rasterise faster than they load.
constexpr int kDiskCacheMinPixels = 128 * 128;
constexpr char kDiskCacheMagic[8] = {'G', 'G', 'R', 'A', 'S', 'T', '1', '\0'};

fs::path DiskCacheFile(const fs::path& folder, const std::string& svg, int w, int h) {
  char name[96];
  std::snprintf(name, sizeof name, "%016zx-%zu-%dx%d.argb", std::hash<std::string>()(svg), svg.size(), w, h);
  return folder / name;
}

SDL_Surface* ReadDiskCache(const fs::path& file, int w, int h) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  char magic[8];
  std::int32_t size[2] = {0, 0};
  in.read(magic, sizeof magic);
  in.read(reinterpret_cast<char*>(size), sizeof size);
  if (!in || std::memcmp(magic, kDiskCacheMagic, sizeof magic) != 0 || size[0] != w || size[1] != h) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < h && in; ++y) in.read(static_cast<char*>(s->pixels) + y * s->pitch, std::streamsize(w) * 4);
  if (!in) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// Written under a temporary name and renamed, so a reader never sees half a file.
void WriteDiskCache(const fs::path& file, SDL_Surface* s) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  fs::path tmp = file;
  tmp += ".tmp" + std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    const std::int32_t size[2] = {s->w, s->h};
    out.write(kDiskCacheMagic, sizeof kDiskCacheMagic);
    out.write(reinterpret_cast<const char*>(size), sizeof size);
    for (int y = 0; y < s->h && out; ++y)
      out.write(static_cast<const char*>(s->pixels) + y * s->pitch, std::streamsize(s->w) * 4);
    if (!out) {
      out.close();
      fs::remove(tmp, ec);
      return;
    }
  }
  fs::rename(tmp, file, ec);
  if (ec) fs::remove(tmp, ec);
}

// An exact-size raster, from the disk cache when `cacheFolder` is set and holds it.
SDL_Surface* ExactSvg(const fs::path& cacheFolder, const std::string& data, const PictureInfo& info, int w, int h) {
  const bool cached = !cacheFolder.empty() && w * h >= kDiskCacheMinPixels;
  const fs::path file = cached ? DiskCacheFile(cacheFolder, data, w, h) : fs::path();
  if (cached)
    if (SDL_Surface* s = ReadDiskCache(file, w, h)) return s;
  SDL_Surface* s = RasterSvg(data, info, w, h, true);
  if (s && cached && s->format->format == SDL_PIXELFORMAT_ARGB8888) WriteDiskCache(file, s);
  return s;
}

// One background thread that rasterises pictures at new sizes for a window, so that a
// battle's frames never wait on the rasteriser: a frame that asks for a size not made yet
// of a picture it has drawn before draws the picture's last texture, scaled, and hands the
// size to this worker; its surface becomes the texture at the start of a later frame (a
// copy into the renderer, no rasterising).
// Jobs carry copies of what they read. Submit, Pending and Take belong to the drawing
// thread; the worker touches only the queue and the finished list, under the lock.
class BackgroundRasters {
 public:
  struct Done {
    PictureKey key;
    SDL_Surface* surface;  // null when the rasteriser failed
  };

  BackgroundRasters() = default;
  BackgroundRasters(const BackgroundRasters&) = delete;
  BackgroundRasters& operator=(const BackgroundRasters&) = delete;
  ~BackgroundRasters() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    for (Done& d : done_)
      if (d.surface) SDL_FreeSurface(d.surface);
  }

  bool Pending(const PictureKey& key) const { return pending_.count(key) > 0; }

  void Submit(const PictureKey& key, const std::string& svg, const PictureInfo& info, const fs::path& diskCache) {
    if (!pending_.insert(key).second) return;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue_.push_back(Job{key, svg, info, diskCache});
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
  }

  // Blocks until every submitted job is finished (waiting in Take's list).
  void WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [&] { return queue_.empty() && !busy_; });
  }

  // The surfaces finished since the last call, oldest first; the caller owns them.
  std::vector<Done> Take() {
    std::vector<Done> finished;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      finished.swap(done_);
    }
    for (const Done& d : finished) pending_.erase(d.key);
    return finished;
  }

 private:
  struct Job {
    PictureKey key;
    std::string svg;
    PictureInfo info;
    fs::path diskCache;
  };

  void Run() {
    for (;;) {
      Job job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        job = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
      }
      SDL_Surface* surface = job.key.exact
                                 ? ExactSvg(job.diskCache, job.svg, job.info, job.key.bucketW, job.key.bucketH)
                                 : RasterSvg(job.svg, job.info, job.key.bucketW, job.key.bucketH, false);
      std::lock_guard<std::mutex> lock(mutex_);
      if (stop_) {
        if (surface) SDL_FreeSurface(surface);
        return;
      }
      done_.push_back(Done{std::move(job.key), surface});
      busy_ = false;
      idle_.notify_all();
    }
  }

  std::unordered_set<PictureKey, KeyHash> pending_;  // drawing thread only
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;  // the queue ran empty with no job in hand
  bool busy_ = false;             // the worker holds a job taken from the queue
  std::deque<Job> queue_;
  std::vector<Done> done_;
  bool stop_ = false;
  std::thread thread_;
};

// Whether every pixel of an ARGB8888 surface has alpha 255.
bool FullyOpaque(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}

// Drops least-recently-used entries not touched in the current frame until the cache is
// back under 3/4 of its limit, so eviction runs rarely rather than on every insert.
template <typename Map, typename Over, typename Drop>
void Evict(Map& map, std::uint64_t frame, Over over, Drop drop) {
  if (!over(1.0)) return;
  std::vector<typename Map::iterator> old;
  for (auto it = map.begin(); it != map.end(); ++it)
    if (it->second.lastUse < frame) old.push_back(it);
  std::sort(old.begin(), old.end(), [](auto a, auto b) { return a->second.lastUse < b->second.lastUse; });
  for (auto it : old) {
    if (!over(0.75)) break;
    drop(it->second);
    map.erase(it);
  }
}

}  // namespace

struct Raster::Impl {
  fs::path contentDir;
  PictureIndex index;
  ErrorSink onError;

  std::unordered_map<std::string, Picture> pictures;
  std::unordered_map<PictureKey, TextureEntry, KeyHash> pictureTextures;
  std::size_t pictureBytes = 0;
  // Exact sizes asked for, and when (window renderers only; see SetRasterAtOnce).
  std::unordered_map<PictureKey, SizeSeen, KeyHash> sizesSeen;
  bool rasterAtOnce = true;
  fs::path diskCache;  // empty: rasters are not kept between runs
  // Surfaces rasterised ahead of this Draw's commands, on worker threads (see Prepare).
  std::unordered_map<PictureKey, SDL_Surface*, KeyHash> prepared;
#ifndef __EMSCRIPTEN__
  // Exact sizes a window's frames asked for, made off the frame (see BackgroundRasters).
  // The page has no threads: there a held size is rasterised in the frame that asks.
  std::unique_ptr<BackgroundRasters> background;
#endif
  bool adopting = false;  // making textures of background surfaces: not counted as made
  std::unordered_map<TextKey, TextureEntry, KeyHash> textTextures;
  // Windows only: text sizes asked for, and the size of each line's last texture (keyed
  // with px 0), for drawing a size still changing from it (see TextTexture).
  std::unordered_map<TextKey, SizeSeen, KeyHash> textSizesSeen;
  std::unordered_map<TextKey, int, KeyHash> textLastPx;
  std::size_t textBytes = 0;
  struct FontFace {
    TTF_Font* font = nullptr;
    int px = -1, outline = -1;  // what the face is set to now
  };
  FontFace faces[2];  // regular, bold
  std::unordered_map<FontKey, int, KeyHash> lineSkips;
  bool fontFailed[2] = {false, false};
  bool ttfReady = false;
  struct RendererTraits {
    int maxTexture = 0;  // 0 = unlimited
    bool software = false;
  };
  std::unordered_map<SDL_Renderer*, RendererTraits> renderers;

  // The start list (see Raster::RecordStart): what this run made, as list lines in the
  // order first drawn, and what the previous run's list still has to make.
  bool recording = false;
  std::vector<std::string> madeLines;
  std::unordered_set<std::string> madeSeen;
  std::vector<std::string> warmLines;  // of the previous run, for this output size
  std::size_t warmNext = 0;
  std::string loadedList;  // the file as read, so an unchanged list is not written again

  std::uint64_t frame = 0;
  DrawCounters counters;  // of the current (or last) Draw
  float sx = 1, sy = 1;  // list pixels -> output pixels
  int outW = 0, outH = 0;  // output size of the current Draw
  std::vector<SDL_Vertex> verts;
  std::vector<int> indices;

  Impl(fs::path dir, ErrorSink sink)
      : contentDir(std::move(dir)), index(contentDir), onError(std::move(sink)) {
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) Report(std::string("Text disabled: SDL_ttf failed to start: ") + TTF_GetError());
  }

  ~Impl() {
#ifndef __EMSCRIPTEN__
    if (background) {
      for (BackgroundRasters::Done& d : background->Take())
        if (d.surface) SDL_FreeSurface(d.surface);
      background.reset();
    }
#endif
    DropPrepared();
    for (auto& [k, e] : pictureTextures) SDL_DestroyTexture(e.texture);
    for (auto& [k, e] : textTextures) SDL_DestroyTexture(e.texture);
    for (FontFace& f : faces)
      if (f.font) TTF_CloseFont(f.font);
    if (ttfReady) TTF_Quit();
  }

  void Report(const std::string& message) {
    if (onError)
      onError(message);
    else
      std::fprintf(stderr, "%s\n", message.c_str());
  }

  // ---- pictures -------------------------------------------------------------------

  Picture& Resolve(const std::string& name) {
    auto it = pictures.find(name);
    if (it != pictures.end()) return it->second;
    Picture pic;
    pic.file = index.Find(name);
    if (pic.file.empty()) {
      Report("Picture '" + name + "' not found: no " + name + ".svg or " + name + ".png in " +
             index.ArtDir().string() + " or its subfolders");
    } else {
      std::string ext = pic.file.extension().string();
      pic.svg = ext == ".svg" || ext == ".SVG";
      pic.info = ReadPictureInfoFile(pic.file);
      if (pic.svg && (pic.info.widthPx > kMaxSvgPx || pic.info.heightPx > kMaxSvgPx)) {
        Report("Picture '" + name + "' in " + pic.file.string() + " declares " + std::to_string(pic.info.widthPx) +
               "x" + std::to_string(pic.info.heightPx) + " px, more than the " + std::to_string(kMaxSvgPx) +
               " px a picture is ever rasterised at; it is drawn no sharper than that");
      }
      std::vector<fs::path> others = index.Shadowed(name);
      if (!others.empty()) {
        std::string list;
        for (const fs::path& p : others) list += (list.empty() ? "" : ", ") + p.string();
        Report("Picture name '" + name + "' is ambiguous: using " + pic.file.string() + ", ignoring " + list);
      }
    }
    return pictures.emplace(name, std::move(pic)).first->second;
  }

  const RendererTraits& Traits(SDL_Renderer* r) {
    auto it = renderers.find(r);
    if (it != renderers.end()) return it->second;
    SDL_RendererInfo info{};
    RendererTraits t;
    if (SDL_GetRendererInfo(r, &info) == 0) {
      t.maxTexture = std::min(info.max_texture_width, info.max_texture_height);
      t.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    return renderers.emplace(r, t).first->second;
  }

  // Bytes of picture and of text textures the caches keep (what one frame draws is kept
  // regardless).
  std::size_t ScreenBytes() const {
    return static_cast<std::size_t>(std::max(outW, 0)) * static_cast<std::size_t>(std::max(outH, 0)) * 4;
  }
  std::size_t PictureBudget() const { return std::max(kMinPictureBudgetBytes, kPictureBudgetScreens * ScreenBytes()); }
  std::size_t TextBudget() const { return std::max(kMinTextBudgetBytes, ScreenBytes()); }

  // The largest SVG raster side for this renderer and output.
  int SvgLimit(SDL_Renderer* r) {
    const RendererTraits& traits = Traits(r);
    int limit = std::min(kMaxSvgPx, traits.maxTexture > 0 ? traits.maxTexture : kMaxSvgPx);
    // Only the part inside the output is ever seen, so a picture drawn far larger than the
    // output (a huge declared size at its natural scale) is not rasterised past twice the
    // output's size: rasterising costs time and memory by the pixel.
    if (outW > 0 && outH > 0) limit = std::min(limit, 2 * std::max(outW, outH));
    return limit;
  }

  // SVG rasterisation width for a needed width when the picture is drawn scaled or turned
  // (or at a size still changing): nearby sizes share one texture.
  int RasterWidth(const RendererTraits& t, float needPx) const { return SvgBucket(needPx); }

  // Whether `key`, an exact size, has been asked for on every one of the last
  // kHoldFrames frames: a size that keeps changing (an opening panel, a growing effect,
  // whose size steps every frame or two) is drawn from a shared size until it holds still,
  // instead of being rasterised at each step.
  bool SizeHeld(const PictureKey& key) {
    if (rasterAtOnce) return true;
    if (sizesSeen.size() > 4096)
      for (auto it = sizesSeen.begin(); it != sizesSeen.end();)
        it = it->second.last + 1 < frame ? sizesSeen.erase(it) : std::next(it);
    SizeSeen& seen = sizesSeen[key];
    if (seen.last + 1 < frame) seen.first = frame;
    seen.last = frame;
    return seen.first + kHoldFrames <= frame;
  }

  // Texture for `pic` good for drawing at needW x needH output pixels; null if it cannot load.
  // With exactW x exactH (an upright quad on whole pixels), an SVG's texture is exactly that
  // size, so drawing it is a copy.
  const TextureEntry* PictureTexture(SDL_Renderer* r, const std::string& name, Picture& pic, float needW,
                                     float needH, int exactW = 0, int exactH = 0) {
    if (pic.broken) return nullptr;
    int rasterW = 0, rasterH = 0;
    bool exact = false;
    if (pic.svg) {
      if (pic.info.sizeRefused) {
        // The rasteriser fails on these and leaks what it parsed, so it never sees them.
        pic.broken = true;
        Report("Picture '" + name + "' in " + pic.file.string() +
               " declares a width or height of zero or less; it is not drawn");
        return nullptr;
      }
      const RendererTraits& traits = Traits(r);
      const int limit = SvgLimit(r);
      if (exactW > 0 && exactH > 0 && exactW <= limit && exactH <= limit) {
        const PictureKey want{r, name, exactW, exactH, true};
        auto found = pictureTextures.find(want);
        if (found != pictureTextures.end()) {
          found->second.lastUse = frame;
          pic.last = want;
          pic.hasLast = true;
          if (found->second.warmed) NoteUsed(found->second, PictureLine(want));
          return &found->second;
        }
        // A size still changing is drawn, scaled, from the texture drawn last time; in a
        // window, so is a held size, while the background worker makes it.
        const bool held = SizeHeld(want);
        if (pic.hasLast && (!held || OffFrame(pic, want))) {
          auto last = pictureTextures.find(pic.last);
          if (last != pictureTextures.end()) {
            last->second.lastUse = frame;
#ifndef __EMSCRIPTEN__
            if (held) {
              if (!background) background = std::make_unique<BackgroundRasters>();
              background->Submit(want, pic.svgData, pic.info, diskCache);
            }
#endif
            return &last->second;
          }
        }
        exact = true;
        rasterW = exactW;
        rasterH = exactH;
      } else if (pic.info.widthPx > 0 && pic.info.heightPx > 0) {
        // Cover the destination in both axes; the rasteriser keeps the aspect ratio.
        const float pw = static_cast<float>(pic.info.widthPx), ph = static_cast<float>(pic.info.heightPx);
        const float scale = std::max(needW / pw, needH / ph);
        rasterW = RasterWidth(traits, pw * scale);
        const float maxW = std::min<float>(limit, limit * pw / ph);
        if (rasterW > maxW) rasterW = std::max(1, static_cast<int>(maxW));
      } else {
        // No usable size in the file: rasterise straight to the bucketed destination.
        rasterW = std::min(RasterWidth(traits, needW), limit);
        rasterH = std::min(RasterWidth(traits, needH), limit);
      }
    }
    PictureKey key{r, name, rasterW, rasterH, exact};
    auto it = pictureTextures.find(key);
    if (it != pictureTextures.end()) {
      it->second.lastUse = frame;
      pic.last = key;
      pic.hasLast = true;
      if (it->second.warmed) NoteUsed(it->second, PictureLine(key));
      return &it->second;
    }
#ifndef __EMSCRIPTEN__
    // In a window, a shared size of a picture drawn before is made off the frame too.
    if (!exact && pic.hasLast && OffFrame(pic, key)) {
      auto last = pictureTextures.find(pic.last);
      if (last != pictureTextures.end()) {
        last->second.lastUse = frame;
        if (!background) background = std::make_unique<BackgroundRasters>();
        background->Submit(key, pic.svgData, pic.info, diskCache);
        return &last->second;
      }
    }
#endif
    const TextureEntry* made = MakePictureTexture(r, pic, std::move(key));
    if (made && recording) NoteMade(PictureLine(pic.last));
    return made;
  }

  // Whether the exact size `want` of `pic` is made by the background worker rather than in
  // this frame: in a window, for an SVG already read and not rasterised here already. A
  // dashed document is made on the drawing thread (see Prepare).
  bool OffFrame(const Picture& pic, const PictureKey& want) const {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return !rasterAtOnce && pic.svg && !pic.svgData.empty() && !prepared.count(want) &&
           pic.svgData.find("stroke-dasharray") == std::string::npos;
#endif
  }

  // Turns the background worker's finished surfaces into textures of this renderer (those
  // of another renderer, released since, are dropped).
  void AdoptBackground(SDL_Renderer* r) {
#ifndef __EMSCRIPTEN__
    if (!background) return;
    for (BackgroundRasters::Done& d : background->Take()) {
      if (!d.surface) {
        // Marked broken, as the drawing thread's own failures are, so it is reported once.
        Picture& pic = Resolve(d.key.name);
        if (!pic.broken)
          Report("Picture '" + d.key.name + "' could not be rasterised at " + std::to_string(d.key.bucketW) + "x" +
                 std::to_string(d.key.bucketH) + " from " + pic.file.string());
        pic.broken = true;
        continue;
      }
      if (d.key.renderer != r || pictureTextures.count(d.key)) {
        SDL_FreeSurface(d.surface);
        continue;
      }
      Picture& pic = Resolve(d.key.name);
      prepared.emplace(d.key, d.surface);
      const PictureKey key = d.key;
      adopting = true;
      MakePictureTexture(r, pic, key);
      adopting = false;
      prepared.erase(key);
    }
#endif
  }

  // Makes (and caches) the texture of `key`, a size PictureTexture chose; null if it cannot.
  const TextureEntry* MakePictureTexture(SDL_Renderer* r, Picture& pic, PictureKey key) {
    const std::string& name = key.name;
    const bool exact = key.exact;
    const int rasterW = key.bucketW, rasterH = key.bucketH;
    SDL_Surface* surface = nullptr;
    if (auto ready = prepared.find(key); ready != prepared.end()) {
      surface = ready->second;
      prepared.erase(ready);
    } else if (pic.svg) {
      if (pic.svgData.empty()) {
        std::optional<std::string> text = ReadWholeFile(pic.file);
        if (!text) {
          pic.broken = true;
          Report("Picture '" + name + "' could not be read from " + pic.file.string());
          return nullptr;
        }
        pic.svgData = std::move(*text);
      }
      // Checked here because the rasteriser gives no useful message (and leaks) on non-SVG.
      if (pic.svgData.find("<svg") == std::string::npos && pic.svgData.find(":svg") == std::string::npos) {
        pic.broken = true;
        Report("Picture '" + name + "' in " + pic.file.string() + " is not an SVG document (no <svg> element)");
        return nullptr;
      }
      surface = exact ? ExactSvg(diskCache, pic.svgData, pic.info, rasterW, rasterH)
                      : RasterSvg(pic.svgData, pic.info, rasterW, rasterH, false);
    } else {
      surface = IMG_Load(pic.file.string().c_str());
    }
    if (!surface || surface->w <= 0 || surface->h <= 0) {
      if (surface) SDL_FreeSurface(surface);
      pic.broken = true;
      Report("Picture '" + name + "' could not be loaded from " + pic.file.string() + ": " + IMG_GetError());
      return nullptr;
    }
    // Pictures are kept as ARGB8888, the byte order of the window surfaces and GL uploads:
    // a software blit between matching layouts takes SDL's fast blending path, a
    // mismatched one a per-pixel generic loop several times slower.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
      SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(surface);
      surface = converted;
      if (!surface) {
        Report("Picture '" + name + "' could not be converted: " + SDL_GetError());
        return nullptr;
      }
    }
    TextureEntry entry;
    entry.opaque = FullyOpaque(surface);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surface);
    entry.w = surface->w;
    entry.h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) {
      // Not marked broken: a later, smaller bucket may still fit this renderer.
      Report("Picture '" + name + "' could not become a texture: " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (!adopting) ++counters.texturesMade;
    entry.texture = tex;
    pic.last = key;
    pic.hasLast = true;
    entry.lastUse = frame;
    entry.bytes = static_cast<std::size_t>(entry.w) * static_cast<std::size_t>(entry.h) * 4;
    pictureBytes += entry.bytes;
    Evict(
        pictureTextures, frame, [&](double f) { return pictureBytes > PictureBudget() * f; },
        [&](TextureEntry& e) {
          pictureBytes -= e.bytes;
          SDL_DestroyTexture(e.texture);
        });
    return &pictureTextures.emplace(std::move(key), entry).first->second;
  }

  // ---- geometry -------------------------------------------------------------------

  // Maps a point of a w x h rectangle's local space (origin top-left) to output pixels.
  struct Frame {
    float cx, cy, w, h, cosA, sinA, sx, sy;
    bool flipX, flipY;
    SDL_FPoint Map(float lx, float ly) const {
      if (flipX) lx = w - lx;
      if (flipY) ly = h - ly;
      const float x = lx - w * 0.5f, y = ly - h * 0.5f;
      // y points down, so this turns clockwise on screen for positive angles.
      return SDL_FPoint{(cx + x * cosA - y * sinA) * sx, (cy + x * sinA + y * cosA) * sy};
    }
  };

  Frame MakeFrame(float cx, float cy, float w, float h, float rotationDeg, bool flipX, bool flipY) const {
    const float rad = rotationDeg * 3.14159265358979f / 180.0f;
    Frame f{cx, cy, w, h, std::cos(rad), std::sin(rad), sx, sy, flipX, flipY};
    if (rotationDeg == 0) {
      f.cosA = 1;
      f.sinA = 0;
    }
    return f;
  }

  // Narrows [a0, a1] (local coordinates along one axis, texture coordinates t0..t1) to what
  // lands within [0, outPx] on screen, plus a pixel. A quad far larger than the output (a
  // picture with a huge declared size at its natural scale) otherwise costs the software
  // renderer every pixel of it. False when nothing is left.
  static bool CropAxis(float centre, float size, float scale, bool flip, int outPx, float& a0, float& a1, float& t0,
                       float& t1) {
    if (outPx <= 0 || scale <= 0) return true;
    // Screen position of local m (after the flip) is (centre + m - size/2) * scale.
    float lo = -1 / scale - centre + size * 0.5f, hi = (outPx + 1) / scale - centre + size * 0.5f;
    if (flip) {
      const float l = size - hi, h = size - lo;
      lo = l;
      hi = h;
    }
    const float n0 = std::max(a0, lo), n1 = std::min(a1, hi);
    if (!(n0 < n1)) return false;
    if (n0 == a0 && n1 == a1) return true;
    const float dt = (t1 - t0) / (a1 - a0);
    const float nt0 = t0 + (n0 - a0) * dt, nt1 = t0 + (n1 - a0) * dt;
    a0 = n0;
    a1 = n1;
    t0 = nt0;
    t1 = nt1;
    return true;
  }

  void AddQuad(const Frame& f, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
               SDL_Color c) {
    if (f.sinA == 0 && f.cosA == 1 &&
        (!CropAxis(f.cx, f.w, f.sx, f.flipX, outW, x0, x1, u0, u1) ||
         !CropAxis(f.cy, f.h, f.sy, f.flipY, outH, y0, y1, v0, v1)))
      return;
    const int base = static_cast<int>(verts.size());
    counters.pixels += std::fabs((x1 - x0) * (y1 - y0) * f.sx * f.sy);
    verts.push_back(SDL_Vertex{f.Map(x0, y0), c, SDL_FPoint{u0, v0}});
    verts.push_back(SDL_Vertex{f.Map(x1, y0), c, SDL_FPoint{u1, v0}});
    verts.push_back(SDL_Vertex{f.Map(x0, y1), c, SDL_FPoint{u0, v1}});
    verts.push_back(SDL_Vertex{f.Map(x1, y1), c, SDL_FPoint{u1, v1}});
    // Split along the 0-3 diagonal: SDL's software renderer recognises this layout as an
    // axis-aligned rectangle and blits it instead of rasterising two triangles.
    const int quad[6] = {base, base + 1, base + 3, base, base + 3, base + 2};
    indices.insert(indices.end(), quad, quad + 6);
  }

  // An opaque picture drawn unfaded replaces what is under it: the same pixels as blending,
  // at the cost of a copy.
  // A picture copied at its own size is sampled nearest (filtering could only blur it), a
  // scaled or turned one with filtering.
  void FlushPicture(SDL_Renderer* r, const TextureEntry& tex, SDL_Color c, bool copy) {
    SDL_SetTextureBlendMode(tex.texture, tex.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex.texture, copy ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    Flush(r, tex.texture);
  }

  void Flush(SDL_Renderer* r, SDL_Texture* tex) {
    if (!verts.empty()) {
      ++counters.drawCalls;
      SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                         static_cast<int>(indices.size()));
    }
    verts.clear();
    indices.clear();
  }

  // Sets the command's clip (or none). False when the clip leaves nothing visible.
  bool ApplyClip(SDL_Renderer* r, float x, float y, float w, float h) {
    if (w <= 0) {
      SDL_RenderSetClipRect(r, nullptr);
      return true;
    }
    const int x0 = static_cast<int>(std::lround(x * sx)), y0 = static_cast<int>(std::lround(y * sy));
    const int x1 = static_cast<int>(std::lround((x + w) * sx)), y1 = static_cast<int>(std::lround((y + h) * sy));
    if (x1 <= x0 || y1 <= y0) return false;
    SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(r, &rect);
    return true;
  }

  // ---- commands -------------------------------------------------------------------

  void DrawSolid(SDL_Renderer* r, float cx, float cy, float w, float h, float rot, SDL_Color c) {
    Frame f = MakeFrame(cx, cy, w, h, rot, false, false);
    AddQuad(f, 0, 0, w, h, 0, 0, 1, 1, c);
    Flush(r, nullptr);
  }

  void Draw(SDL_Renderer* r, const DrawRect& cmd) {
    if (cmd.w <= 0 || cmd.h <= 0 || cmd.color.a <= 0) return;
    if (!ApplyClip(r, cmd.clipX, cmd.clipY, cmd.clipW, cmd.clipH)) return;
    DrawSolid(r, cmd.cx, cmd.cy, cmd.w, cmd.h, cmd.rotationDeg, ToSdl(cmd.color));
  }

  void Draw(SDL_Renderer* r, const DrawPicture& cmd) {
    if (cmd.w <= 0 || cmd.h <= 0 || cmd.color.a <= 0) return;
    if (!ApplyClip(r, cmd.clipX, cmd.clipY, cmd.clipW, cmd.clipH)) return;
    Picture& pic = Resolve(cmd.picture);
    float tw, th;
    TileSize(cmd, tw, th);
    const SDL_Color c = ToSdl(cmd.color);
    if (std::fmod(cmd.rotationDeg, 360.0f) == 0) {
      DrawUpright(r, cmd, pic, tw, th, c);
      return;
    }
    const TextureEntry* tex =
        pic.file.empty() ? nullptr : PictureTexture(r, cmd.picture, pic, tw * sx, th * sy);
    if (!tex) {
      DrawSolid(r, cmd.cx, cmd.cy, cmd.w, cmd.h, cmd.rotationDeg, ToSdl(Color{1, 0, 1, cmd.color.a}));
      return;
    }
    Frame f = MakeFrame(cmd.cx, cmd.cy, cmd.w, cmd.h, cmd.rotationDeg, cmd.flipX, cmd.flipY);
    // Tiles start at the top-left corner; the last row and column are cut by adjusting
    // texture coordinates, so clipping to the rectangle survives rotation.
    for (float y0 = 0; y0 < cmd.h - 1e-3f; y0 += th) {
      const float y1 = std::min(y0 + th, cmd.h);
      for (float x0 = 0; x0 < cmd.w - 1e-3f; x0 += tw) {
        const float x1 = std::min(x0 + tw, cmd.w);
        AddQuad(f, x0, y0, x1, y1, 0, 0, (x1 - x0) / tw, (y1 - y0) / th, c);
      }
    }
    FlushPicture(r, *tex, c, false);
  }

  // An upright picture lands on whole output pixels: its edges are rounded to the nearest
  // pixel and an SVG is rasterised at exactly the rounded size (of a tile, when tiled), so
  // the renderer copies it instead of scaling. Flips mirror the tiles' order and their
  // texture coordinates.
  struct Box {
    int x0, y0, w, h, tileW, tileH;
  };
  Box UprightBox(const DrawPicture& cmd, float tw, float th) const {
    const int x0 = static_cast<int>(std::lround((cmd.cx - cmd.w * 0.5f) * sx));
    const int x1 = static_cast<int>(std::lround((cmd.cx + cmd.w * 0.5f) * sx));
    const int y0 = static_cast<int>(std::lround((cmd.cy - cmd.h * 0.5f) * sy));
    const int y1 = static_cast<int>(std::lround((cmd.cy + cmd.h * 0.5f) * sy));
    const int w = std::max(1, x1 - x0), h = std::max(1, y1 - y0);
    int tileW = w, tileH = h;
    if (cmd.tiled) {
      tileW = std::max({1, static_cast<int>(std::lround(tw * sx)), (w + kMaxTilesPerAxis - 1) / kMaxTilesPerAxis});
      tileH = std::max({1, static_cast<int>(std::lround(th * sy)), (h + kMaxTilesPerAxis - 1) / kMaxTilesPerAxis});
    }
    return {x0, y0, w, h, tileW, tileH};
  }

  // The tile size a command's texture is drawn at (the whole rectangle when not tiled).
  static void TileSize(const DrawPicture& cmd, float& tw, float& th) {
    tw = cmd.w;
    th = cmd.h;
    if (cmd.tiled) {
      // Degenerate tile sizes fall back to stretching on that axis or to the tile cap.
      tw = cmd.tileW > 0 ? std::max(cmd.tileW, cmd.w / kMaxTilesPerAxis) : cmd.w;
      th = cmd.tileH > 0 ? std::max(cmd.tileH, cmd.h / kMaxTilesPerAxis) : cmd.h;
    }
  }

  // Rasterises, on worker threads at once, the exact-size SVGs this list's upright pictures
  // will ask for and the cache lacks, so a frame that brings many new pictures (the first
  // menu, a panel opening) waits for the slowest rather than for all of them in turn. The
  // draw pass then makes the textures in order, as it would have without this.
  void Prepare(SDL_Renderer* r, const DrawList& list, std::size_t from) {
    struct Job {
      PictureKey key;
      const Picture* pic;
      SDL_Surface* surface = nullptr;
    };
    std::vector<Job> jobs;
    for (std::size_t i = from; i < list.commands.size(); ++i) {
      const auto* cmd = std::get_if<DrawPicture>(&list.commands[i]);
      if (!cmd || cmd->w <= 0 || cmd->h <= 0 || cmd->color.a <= 0 || std::fmod(cmd->rotationDeg, 360.0f) != 0)
        continue;
      Picture& pic = Resolve(cmd->picture);
      if (!pic.svg || pic.broken || pic.file.empty() || pic.info.sizeRefused) continue;
      float tw, th;
      TileSize(*cmd, tw, th);
      const Box b = UprightBox(*cmd, tw, th);
      const int limit = SvgLimit(r);
      if (b.tileW > limit || b.tileH > limit) continue;
      const PictureKey key{r, cmd->picture, b.tileW, b.tileH, true};
      if (pictureTextures.count(key) || prepared.count(key)) continue;
      if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; })) continue;
      if (pic.hasLast && pictureTextures.count(pic.last) && (!SizeHeld(key) || OffFrame(pic, key))) continue;
      // Unreadable or non-SVG files are left to the draw pass, which reports them.
      if (pic.svgData.empty()) pic.svgData = ReadWholeFile(pic.file).value_or("");
      if (pic.svgData.empty()) continue;
      if (pic.svgData.find("<svg") == std::string::npos && pic.svgData.find(":svg") == std::string::npos) continue;
      // SDL_image's rasteriser (2.6.3) strokes the last dash of a dashed outline with joins
      // it never computed: those pixels come from whatever its fresh point buffer held, which
      // on a worker depends on the thread's heap and on timing. A dashed document is made by
      // the draw pass on this thread instead, whose heap sees the same calls in the same
      // order on every run of a script. (The shipped art draws its dashes as paths.)
      if (pic.svgData.find("stroke-dasharray") != std::string::npos) continue;
      jobs.push_back(Job{key, &pic});
    }
    if (jobs.size() < 2) return;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>({jobs.size(), cores, 8});
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();)
        jobs[i].surface =
            ExactSvg(diskCache, jobs[i].pic->svgData, jobs[i].pic->info, jobs[i].key.bucketW, jobs[i].key.bucketH);
    };
    // Only workers rasterise, so this thread's heap holds the same on every run whichever
    // worker took which picture.
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < workers; ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    for (Job& j : jobs)
      if (j.surface) prepared.emplace(j.key, j.surface);
  }

  // The place of the last command that hides every one before it: an upright, unclipped
  // picture at full alpha whose texture at the drawn size is made and fully opaque, over
  // the whole output. Such a picture is copied without blending (FlushPicture), so every
  // output pixel, alpha included, is its own whatever was drawn beneath; starting there
  // draws the same frame. 0 when there is none. A picture whose texture is not made yet
  // does not count: whether it is opaque is only known once it is.
  std::size_t FirstUncovered(SDL_Renderer* r, const DrawList& list) {
    for (std::size_t i = list.commands.size(); i-- > 1;) {
      const auto* cmd = std::get_if<DrawPicture>(&list.commands[i]);
      if (!cmd || cmd->w <= 0 || cmd->h <= 0 || cmd->clipW > 0 || ToSdl(cmd->color).a != 255 ||
          std::fmod(cmd->rotationDeg, 360.0f) != 0)
        continue;
      float tw, th;
      TileSize(*cmd, tw, th);
      const Box b = UprightBox(*cmd, tw, th);
      if (b.x0 > 0 || b.y0 > 0 || b.x0 + b.w < outW || b.y0 + b.h < outH) continue;
      auto pic = pictures.find(cmd->picture);
      if (pic == pictures.end() || pic->second.broken || pic->second.file.empty()) continue;
      auto tex = pictureTextures.find(PictureKey{r, cmd->picture, b.tileW, b.tileH, true});
      if (tex != pictureTextures.end() && tex->second.opaque && tex->second.w == b.tileW && tex->second.h == b.tileH)
        return i;
    }
    return 0;
  }

  void DropPrepared() {
    for (auto& [k, surface] : prepared) SDL_FreeSurface(surface);
    prepared.clear();
  }

  void DrawUpright(SDL_Renderer* r, const DrawPicture& cmd, Picture& pic, float tw, float th, SDL_Color c) {
    const auto [x0, y0, w, h, tileW, tileH] = UprightBox(cmd, tw, th);
    const TextureEntry* tex = pic.file.empty() ? nullptr
                                               : PictureTexture(r, cmd.picture, pic, static_cast<float>(tileW),
                                                                static_cast<float>(tileH), tileW, tileH);
    const Frame id{0, 0, 0, 0, 1, 0, 1, 1, false, false};
    if (!tex) {
      AddQuad(id, x0, y0, x0 + w, y0 + h, 0, 0, 1, 1, ToSdl(Color{1, 0, 1, cmd.color.a}));
      Flush(r, nullptr);
      return;
    }
    for (int ty = 0; ty < h; ty += tileH) {
      const int ch = std::min(tileH, h - ty);
      const int py = cmd.flipY ? y0 + h - ty - ch : y0 + ty;
      float v0 = 0, v1 = static_cast<float>(ch) / tileH;
      if (cmd.flipY) std::swap(v0, v1);
      for (int tx = 0; tx < w; tx += tileW) {
        const int cw = std::min(tileW, w - tx);
        const int px = cmd.flipX ? x0 + w - tx - cw : x0 + tx;
        float u0 = 0, u1 = static_cast<float>(cw) / tileW;
        if (cmd.flipX) std::swap(u0, u1);
        AddQuad(id, px, py, px + cw, py + ch, u0, v0, u1, v1, c);
      }
    }
    FlushPicture(r, *tex, c, tex->w == tileW && tex->h == tileH);
  }

  // The interface font in that weight, set to px and outline. Each weight is one open face
  // whose size is changed as text asks: a face costs a couple of hundred KiB of FreeType
  // tables and glyph cache, and text is rendered only when its texture is not cached, so
  // switching sizes is rare. The face reads its glyphs from the file as it needs them.
  TTF_Font* Font(int px, bool bold, int outline) {
    const int which = bold ? 1 : 0;
    FontFace& face = faces[which];
    if (!face.font) {
      if (!ttfReady || fontFailed[which]) return nullptr;
      const char* path = bold ? kFontBold : kFontRegular;
      SDL_RWops* rw = SDL_RWFromFile(path, "rb");
      if (!rw) {
        fontFailed[which] = true;
        Report(std::string("Font ") + path + " could not be read; text in it will not be drawn");
        return nullptr;
      }
      face.font = TTF_OpenFontRW(rw, 1, px);
      if (!face.font) {
        fontFailed[which] = true;
        Report(std::string("Font ") + path + " could not be opened: " + TTF_GetError());
        return nullptr;
      }
      face.px = px;
    }
    if (face.px != px) {
      if (TTF_SetFontSize(face.font, px) != 0) return nullptr;
      face.px = px;
    }
    if (face.outline != outline) {
      TTF_SetFontOutline(face.font, outline);
      face.outline = outline;
    }
    return face.font;
  }

  // Line height of the font at px, remembered so drawing cached text does not switch the
  // shared face's size.
  int LineSkip(int px, bool bold) {
    const FontKey key{px, bold, 0};
    if (auto it = lineSkips.find(key); it != lineSkips.end()) return it->second;
    TTF_Font* font = Font(px, bold, 0);
    if (!font) return -1;
    const int skip = TTF_FontLineSkip(font);
    lineSkips.emplace(key, skip);
    return skip;
  }

  // Whether a window has asked for the text size `key` on each of the last kHoldFrames
  // frames (as SizeHeld for pictures).
  bool TextSizeHeld(const TextKey& key) {
    if (rasterAtOnce) return true;
    if (textSizesSeen.size() > 4096)
      for (auto it = textSizesSeen.begin(); it != textSizesSeen.end();)
        it = it->second.last + 1 < frame ? textSizesSeen.erase(it) : std::next(it);
    SizeSeen& seen = textSizesSeen[key];
    if (seen.last + 1 < frame) seen.first = frame;
    seen.last = frame;
    return seen.first + kHoldFrames <= frame;
  }

  // White text, so one texture serves every colour through vertex modulation. `scale` is
  // what the texture must be drawn at: 1, but in a window a size still changing (a title
  // growing into its panel) is drawn from the line's last texture while that is no more
  // than a quarter smaller, so the animation renders the line a few times rather than at
  // every size it passes.
  const TextureEntry* TextTexture(SDL_Renderer* r, const std::string& line, int px, bool bold, int outline,
                                  float& scale, bool makeExact = false) {
    scale = 1;
    TextKey key{r, line, px, bold, outline};
    auto it = textTextures.find(key);
    if (it != textTextures.end()) {
      it->second.lastUse = frame;
      if (it->second.warmed) NoteUsed(it->second, TextLine(key));
      return &it->second;
    }
    const TextKey family{r, line, 0, bold, outline};
    if (!makeExact && !TextSizeHeld(key)) {
      if (auto last = textLastPx.find(family); last != textLastPx.end() && last->second * 5 >= px * 4) {
        auto tex = textTextures.find(TextKey{r, line, last->second, bold, outline});
        if (tex != textTextures.end()) {
          tex->second.lastUse = frame;
          scale = static_cast<float>(px) / static_cast<float>(last->second);
          return &tex->second;
        }
      }
    }
    TTF_Font* font = Font(px, bold, outline);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surface);
    TextureEntry entry;
    entry.w = surface->w;
    entry.h = surface->h;
    SDL_FreeSurface(surface);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    ++counters.texturesMade;
    entry.texture = tex;
    entry.lastUse = frame;
    entry.bytes = static_cast<std::size_t>(entry.w) * static_cast<std::size_t>(entry.h) * 4;
    textBytes += entry.bytes;
    if (!rasterAtOnce) {
      if (textLastPx.size() > 4096) textLastPx.clear();
      textLastPx[family] = px;
    }
    Evict(
        textTextures, frame,
        [&](double f) { return textTextures.size() >= kTextEntryCap * f || textBytes > TextBudget() * f; },
        [&](TextureEntry& e) {
          textBytes -= e.bytes;
          SDL_DestroyTexture(e.texture);
        });
    if (recording) NoteMade(TextLine(key));
    return &textTextures.emplace(std::move(key), entry).first->second;
  }

  // Text quads are placed in output pixels directly (no scaling) and on whole pixels, so
  // glyphs stay crisp.
  void Blit(SDL_Renderer* r, const TextureEntry& tex, float x, float y, SDL_Color c, float scale = 1) {
    Frame f{0, 0, 0, 0, 1, 0, 1, 1, false, false};
    const float x0 = std::round(x), y0 = std::round(y);
    AddQuad(f, x0, y0, x0 + tex.w * scale, y0 + tex.h * scale, 0, 0, 1, 1, c);
    Flush(r, tex.texture);
  }

  void Draw(SDL_Renderer* r, const DrawText& cmd) {
    if (cmd.text.empty() || cmd.color.a <= 0 || cmd.sizePx <= 0) return;
    if (!ApplyClip(r, cmd.clipX, cmd.clipY, cmd.clipW, cmd.clipH)) return;
    const int px = std::clamp(static_cast<int>(std::lround(cmd.sizePx * sy)), 1, kMaxFontPx);
    const int skip = LineSkip(px, cmd.bold);
    if (skip < 0) return;
    const int outlinePx = cmd.outline ? std::max(1, static_cast<int>(std::lround(2 * sy))) : 0;

    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
      std::size_t nl = cmd.text.find('\n', start);
      lines.push_back(cmd.text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
      if (nl == std::string::npos) break;
      start = nl + 1;
    }
    const float lineSkip = static_cast<float>(skip);
    const float boxX = cmd.x * sx, boxW = cmd.w * sx;
    const float top = cmd.y * sy + (cmd.h * sy - lineSkip * static_cast<float>(lines.size())) * 0.5f;
    const float alpha = cmd.color.a;

    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string& line = lines[i];
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty()) continue;
      float fillScale = 1, ringScale = 1;
      const TextureEntry* fill = TextTexture(r, line, px, cmd.bold, 0, fillScale);
      if (!fill) continue;
      const TextureEntry* ring = outlinePx > 0 ? TextTexture(r, line, px, cmd.bold, outlinePx, ringScale) : nullptr;
      const float fillW = fill->w * fillScale;
      float x = boxX;
      if (cmd.align == TextAlign::Center) x = boxX + (boxW - fillW) * 0.5f;
      if (cmd.align == TextAlign::Right) x = boxX + boxW - fillW;
      const float y = top + lineSkip * static_cast<float>(i);
      const float o = static_cast<float>(outlinePx) * ringScale;
      if (cmd.shadow) {
        // The shadow follows the outlined silhouette when there is one.
        const float dx = cmd.shadowDx * sx, dy = cmd.shadowDy * sy;
        if (ring)
          Blit(r, *ring, x - o + dx, y - o + dy, ToSdl(cmd.shadowColor, alpha), ringScale);
        else
          Blit(r, *fill, x + dx, y + dy, ToSdl(cmd.shadowColor, alpha), fillScale);
      }
      if (ring) Blit(r, *ring, x - o, y - o, ToSdl(cmd.outlineColor, alpha), ringScale);
      Blit(r, *fill, x, y, ToSdl(cmd.color), fillScale);
    }
  }

  // ---- the start list --------------------------------------------------------------

  // One line per texture: "p EXACT W H NAME" for a picture, "t PX BOLD OUTLINE TEXT" for a
  // line of text (NAME and TEXT run to the end of the line and hold no line break).
  static std::string PictureLine(const PictureKey& k) {
    return "p " + std::to_string(k.exact ? 1 : 0) + " " + std::to_string(k.bucketW) + " " + std::to_string(k.bucketH) +
           " " + k.name;
  }
  static std::string TextLine(const TextKey& k) {
    return "t " + std::to_string(k.px) + " " + std::to_string(k.bold ? 1 : 0) + " " + std::to_string(k.outline) + " " +
           k.text;
  }
  std::string ListHeader() const { return "gridguard start list 1 " + std::to_string(outW) + "x" + std::to_string(outH); }

  void NoteMade(const std::string& line) {
    if (line.find('\n') == std::string::npos && madeSeen.insert(line).second) madeLines.push_back(line);
  }
  // A texture made ahead counts as made when it is first drawn: the list keeps only what
  // a start went on to draw.
  void NoteUsed(TextureEntry& e, const std::string& line) {
    e.warmed = false;
    if (recording) NoteMade(line);
  }

  fs::path ListFile() const { return diskCache.empty() ? fs::path() : diskCache / "start.list"; }

  void LoadList() {
    warmLines.clear();
    warmNext = 0;
    loadedList.clear();
    const fs::path file = ListFile();
    if (file.empty()) return;
    loadedList = ReadWholeFile(file).value_or("");
    std::istringstream in(loadedList);
    std::string header, line;
    std::vector<std::string> lines;
    if (!std::getline(in, header)) return;
    bool ended = false;
    while (std::getline(in, line)) {
      if (line == "end") {
        ended = true;
        break;
      }
      lines.push_back(line);
    }
    // A list cut short (a run killed while writing it) is not used.
    if (ended) {
      warmLines = std::move(lines);
      listHeader = header;
    }
  }
  std::string listHeader;  // of the loaded list: the output size it was made for

  // Makes one listed texture that the cache lacks. Anything that no longer fits (a picture
  // gone from the content, a bad line) is skipped without a word: the list is a guess.
  void WarmLine(SDL_Renderer* r, const std::string& line) {
    std::istringstream in(line);
    char kind = 0;
    int a = 0, b = 0, c = 0;
    if (!(in >> kind >> a >> b >> c) || in.get() != ' ') return;
    std::string rest;
    std::getline(in, rest);
    if (rest.empty()) return;
    if (kind == 'p') {
      auto known = pictures.find(rest);
      if (known == pictures.end() && index.Find(rest).empty()) return;
      Picture& pic = known != pictures.end() ? known->second : Resolve(rest);
      if (pic.broken || pic.file.empty() || pic.info.sizeRefused) return;
      if (pic.svg != (b > 0) || b < 0 || c < 0 || b > SvgLimit(r) || c > SvgLimit(r)) return;
      PictureKey key{r, rest, b, c, a != 0};
      if (pictureTextures.count(key)) return;
      // Made ahead only while the cache has room (the frame that brings the next scene
      // still holds the last one's pictures too): making room would drop what the screen
      // shows now, or pictures made ahead a moment ago.
      const std::size_t bytes = static_cast<std::size_t>(std::max(b, 1)) * static_cast<std::size_t>(std::max(c, b)) * 4;
      if (pictureBytes + bytes > PictureBudget()) return;
      const PictureKey last = pic.last;
      const bool hadLast = pic.hasLast;
      if (MakePictureTexture(r, pic, key)) pictureTextures.find(key)->second.warmed = true;
      // Made ahead, not drawn: what the picture was last drawn with stays as it was.
      pic.last = last;
      pic.hasLast = hadLast;
    } else if (kind == 't') {
      if (a <= 0 || a > kMaxFontPx || c < 0) return;
      const TextKey key{r, rest, a, b != 0, c};
      if (textTextures.count(key)) return;
      // Likewise only while the text cache is well within its bounds.
      if (textBytes * 2 > TextBudget() || textTextures.size() * 2 > kTextEntryCap) return;
      const bool wasRecording = recording;
      recording = false;
      float scale = 1;
      if (TextTexture(r, rest, a, b != 0, c, scale, true)) textTextures.find(key)->second.warmed = true;
      recording = wasRecording;
    }
  }

  bool Warm(SDL_Renderer* r, double seconds) {
    if (warmNext >= warmLines.size()) return false;
    if (listHeader != ListHeader()) {
      warmNext = warmLines.size();  // made for another output size
      return false;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      WarmLine(r, warmLines[warmNext++]);
    } while (warmNext < warmLines.size() && std::chrono::steady_clock::now() < until);
    return warmNext < warmLines.size();
  }

  void SaveList() {
    const fs::path file = ListFile();
    if (file.empty() || outW <= 0 || outH <= 0) return;
    std::string text = ListHeader() + "\n";
    for (const std::string& line : madeLines) text += line + "\n";
    text += "end\n";
    if (text == loadedList) return;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    tmp += ".tmp";
    std::string why;
    if (WriteWhole(tmp, text, &why)) fs::rename(tmp, file, ec);
    if (ec || !why.empty()) fs::remove(tmp, ec);
  }

  void ReleaseRenderer(SDL_Renderer* r) {
    for (auto it = pictureTextures.begin(); it != pictureTextures.end();) {
      if (it->first.renderer == r) {
        pictureBytes -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        it = pictureTextures.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textTextures.begin(); it != textTextures.end();) {
      if (it->first.renderer == r) {
        textBytes -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        it = textTextures.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = sizesSeen.begin(); it != sizesSeen.end();)
      it = it->first.renderer == r ? sizesSeen.erase(it) : std::next(it);
    for (auto it = textSizesSeen.begin(); it != textSizesSeen.end();)
      it = it->first.renderer == r ? textSizesSeen.erase(it) : std::next(it);
    for (auto it = textLastPx.begin(); it != textLastPx.end();)
      it = it->first.renderer == r ? textLastPx.erase(it) : std::next(it);
    renderers.erase(r);
  }
};

Raster::Raster(fs::path contentDir, ErrorSink onError)
    : impl_(std::make_unique<Impl>(std::move(contentDir), std::move(onError))) {}

Raster::~Raster() = default;

void Raster::SetErrorSink(ErrorSink onError) { impl_->onError = std::move(onError); }

void Raster::Draw(SDL_Renderer* r, const DrawList& list) {
  if (!r) return;
  Impl& m = *impl_;
  ++m.frame;
  m.counters = {};
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(r, &ow, &oh);
  m.sx = list.width > 0 && ow > 0 ? static_cast<float>(ow) / static_cast<float>(list.width) : 1.0f;
  m.sy = list.height > 0 && oh > 0 ? static_cast<float>(oh) / static_cast<float>(list.height) : 1.0f;
  m.outW = ow;
  m.outH = oh;

  SDL_RenderSetClipRect(r, nullptr);
  const SDL_Color clear = ToSdl(list.clear);
  SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderClear(r);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  // What a later full-output opaque picture hides is not drawn (the loading screen under
  // the menu's first frame): the frame comes out the same, byte for byte. The hidden
  // pictures' names are still looked up, so a missing one is reported as it was.
  const std::size_t from = m.FirstUncovered(r, list);
  for (std::size_t i = 0; i < from; ++i)
    if (const auto* hidden = std::get_if<DrawPicture>(&list.commands[i])) m.Resolve(hidden->picture);
#ifndef __EMSCRIPTEN__
  // The page has no threads to rasterise on (a thread that cannot start throws): there the
  // draw pass makes each picture in turn, the same pixels.
  m.AdoptBackground(r);
  m.Prepare(r, list, from);
#endif
  for (std::size_t i = from; i < list.commands.size(); ++i)
    std::visit([&](const auto& c) { m.Draw(r, c); }, list.commands[i]);
  m.DropPrepared();
  SDL_RenderSetClipRect(r, nullptr);
}

PictureInfo Raster::Info(const std::string& name) {
  Picture& pic = impl_->Resolve(name);
  return pic.info;
}

void Raster::ReleaseRenderer(SDL_Renderer* r) { impl_->ReleaseRenderer(r); }

std::size_t Raster::PictureTextureBytes() const { return impl_->pictureBytes; }

std::size_t Raster::TextTextureBytes() const { return impl_->textBytes; }

DrawCounters Raster::Counters() const { return impl_->counters; }

void Raster::SetRasterAtOnce(bool atOnce) { impl_->rasterAtOnce = atOnce; }

void Raster::WaitForBackground() {
#ifndef __EMSCRIPTEN__
  if (impl_->background) impl_->background->WaitIdle();
#endif
}

void Raster::SetDiskCache(fs::path folder) { impl_->diskCache = std::move(folder); }

void Raster::LoadStartList() { impl_->LoadList(); }

void Raster::RecordStart(bool on) {
  Impl& m = *impl_;
  if (m.recording == on) return;
  m.recording = on;
  if (on) {
    m.madeLines.clear();
    m.madeSeen.clear();
  } else {
    m.warmNext = m.warmLines.size();  // what is left of the old list is not made any more
    m.SaveList();
  }
}

bool Raster::WarmStart(SDL_Renderer* r, double seconds) { return r && impl_->Warm(r, seconds); }

int Raster::SvgBucket(float neededPx) {
  if (!(neededPx > 1)) return 16;
  const int need = static_cast<int>(std::ceil(std::min(neededPx, static_cast<float>(kMaxSvgPx)) - 1e-3f));
  int pow2 = 1;
  while (pow2 < need) pow2 *= 2;
  const int step = std::max(16, pow2 / 16);
  return (need + step - 1) / step * step;
}

bool SavePng(SDL_Renderer* r, int w, int h, const fs::path& file, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "Screenshot " + file.string() + ": " + why;
    return false;
  };
  if (!r) return fail("no renderer");
  if (w <= 0 || h <= 0) return fail("empty size " + std::to_string(w) + "x" + std::to_string(h));
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return fail("cannot create folder " + file.parent_path().string() + ": " + ec.message());
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return fail(std::string("cannot allocate pixels: ") + SDL_GetError());
  bool ok = true;
  std::string why;
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
    ok = false;
    why = std::string("cannot read pixels: ") + SDL_GetError();
  } else {
    std::string png;
    SDL_RWops* out = StringWriter(&png);
    if (!out || IMG_SavePNG_RW(surface, out, 1) != 0) {
      ok = false;
      why = std::string("cannot encode PNG: ") + IMG_GetError();
    } else if (!WriteWhole(file, png, &why)) {
      ok = false;
    }
  }
  SDL_FreeSurface(surface);
  return ok ? true : fail(why);
}

}  // namespace gg

