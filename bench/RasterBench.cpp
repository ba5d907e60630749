// Cost of rasterising a busy frame on the software off-screen target at 1080x1920: 500
// pictures (mixed art, some rotated, some tiled) plus 50 interface rectangles and labels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/DrawList.h"
#include "platform/backends/OffscreenTarget.h"
#include "platform/backends/Raster.h"

namespace gg {
namespace {

namespace fs = std::filesystem;

// Falls back to the test fixtures when the shipped content has no art folder. The error_code
// overload makes a missing folder read as false instead of throwing.
fs::path ContentDir() {
  fs::path shipped = fs::path(GG_SOURCE_DIR) / "content";
  std::error_code ec;
  if (fs::is_directory(shipped / "art", ec)) return shipped;
  return fs::path(GG_SOURCE_DIR) / "tests" / "fixtures" / "content";
}

// Returns file stems without folder or extension. A missing art folder sets ec, so the loop never
// runs and the result is empty.
std::vector<std::string> PictureNames(const fs::path& content) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(content / "art", ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && (it->path().extension() == ".svg" || it->path().extension() == ".png"))
      names.push_back(it->path().stem().string());
  // Directory order is unspecified, so sorting keeps the index-to-picture mapping stable. It also
  // puts equal stems side by side for unique, as when a picture exists as both .svg and .png.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Fixed-seed generator so every run draws the same frame.
struct Lcg {
  std::uint32_t s = 12345;
  float Next() {
    s = s * 1664525u + 1013904223u;
    // The top 24 bits fit a float exactly, so the result stays in [0, 1) and cannot round up to 1.
    return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
  }
};

// Needs a non-empty names list, because pictures are picked modulo its size.
DrawList BusyFrame(const std::vector<std::string>& names, int rotatedPercent) {
  DrawList list;
  list.width = 1080;
  list.height = 1920;
  Lcg rng;
  for (int i = 0; i < 500; ++i) {
    DrawPicture p;
    p.picture = names[static_cast<std::size_t>(i) % names.size()];
    p.cx = rng.Next() * 1080;
    p.cy = rng.Next() * 1920;
    p.w = p.h = 60 + rng.Next() * 80;
    // At 20, the first 20 of each hundred turn, 100 of the 500. The angle takes an extra draw from
    // rng, so later positions and sizes differ between percentages.
    if (i % 100 < rotatedPercent) p.rotationDeg = rng.Next() * 360;
    p.color = Color{1, 1, 1, i % 7 == 0 ? 0.6f : 1.0f};
    if (i % 50 == 0) {
      p.tiled = true;
      p.w = 300;
      p.tileW = p.tileH = 60;
    }
    list.commands.push_back(p);
  }
  for (int i = 0; i < 25; ++i) {
    DrawRect r;
    r.cx = 540;
    // The rectangle is placed by its centre and the label by its top-left corner: for i = 0, 80 -
    // 60 / 2 gives the label's y of 50.
    r.cy = 80 + i * 70.0f;
    r.w = 900;
    r.h = 60;
    r.color = Color{0, 0, 0, 0.4f};
    list.commands.push_back(r);
    DrawText t;
    t.text = "Level ";
    t.text += std::to_string(i + 1);
    t.x = 90;
    t.y = 50 + i * 70.0f;
    t.w = 900;
    t.h = 60;
    t.sizePx = 36;
    t.bold = i % 2 == 0;
    t.outline = i % 3 == 0;
    t.shadow = i % 4 == 0;
    list.commands.push_back(t);
  }
  return list;
}

void BM_RasterFrame(benchmark::State& state) {
  const fs::path content = ContentDir();
  const std::vector<std::string> names = PictureNames(content);
  if (names.empty()) {
    state.SkipWithError("no pictures found");
    return;
  }
  OffscreenTarget target(1080, 1920);
  Raster raster(content, [](const std::string&) {});
  // Built once before the loop, so only drawing is timed.
  const DrawList list = BusyFrame(names, static_cast<int>(state.range(0)));
  raster.Draw(target.Renderer(), list);  // warm the texture caches
  for (auto _ : state) {
    raster.Draw(target.Renderer(), list);
    benchmark::DoNotOptimize(target.Pixel(0, 0));  // forces the queued drawing to finish
  }
  state.SetLabel(std::to_string(state.range(0)) + "% rotated");
  raster.ReleaseRenderer(target.Renderer());
}
BENCHMARK(BM_RasterFrame)->Arg(0)->Arg(20)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gg
