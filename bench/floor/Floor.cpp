// The floor Gridguard's drawing is measured against: a bare SDL2 program, none of the
// game's code, that opens the same 540x960 window with the same renderer choice and draws
// N alpha-blended textured quads a frame as plain unscaled copies, covering a given number
// of screens of pixels. It prints the figures `gridguard --stats` prints, in the same
// "stats NAME VALUE" lines, so tools/bench.sh can set the two side by side.
//
//   floor [--quads N] [--screens S] [--frames F] [--textures T]
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

double Now(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Wall seconds since the process started (field 22 of /proc/self/stat, in clock ticks
// after boot).
double SinceStart() {
  std::ifstream in("/proc/self/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t close = all.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(all.substr(close + 1));
  std::string field;
  unsigned long long ticks = 0;
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) ticks = std::strtoull(field.c_str(), nullptr, 10);
  return Now(CLOCK_BOOTTIME) - static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Median(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())))];
}

// A w x h picture: a soft-edged disc on a transparent ground, tinted by `seed`, so the
// copies really blend.
SDL_Texture* MakeTexture(SDL_Renderer* r, int w, int h, int seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const float cx = w * 0.5f, cy = h * 0.5f, rad = std::min(w, h) * 0.5f;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / rad;
      const int a = d < 0.8f ? 255 : d < 1.0f ? static_cast<int>((1.0f - d) / 0.2f * 255) : 64;
      const Uint32 rgb = 0x204060u * static_cast<Uint32>(seed + 1) + static_cast<Uint32>(x * 2) + (static_cast<Uint32>(y) << 8);
      row[x] = (static_cast<Uint32>(a) << 24) | (rgb & 0xffffffu);
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  int quads = 140, frames = 300, textures = 8;
  double screens = 1.85;
  for (int i = 1; i < argc; ++i) {
    auto next = [&](const char* name) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "floor: %s needs a value\n", name);
        std::exit(2);
      }
      return argv[++i];
    };
    if (!std::strcmp(argv[i], "--quads")) quads = std::max(1, std::atoi(next("--quads")));
    else if (!std::strcmp(argv[i], "--screens")) screens = std::max(0.01, std::atof(next("--screens")));
    else if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(next("--frames")));
    else if (!std::strcmp(argv[i], "--textures")) textures = std::max(1, std::atoi(next("--textures")));
    else {
      std::fprintf(stderr, "usage: floor [--quads N] [--screens S] [--frames F] [--textures T]\n");
      return 2;
    }
  }
  const int W = 540, H = 960;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "floor: cannot start video: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W, H,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    std::fprintf(stderr, "floor: cannot open a window and renderer: %s\n", SDL_GetError());
    return 1;
  }
  // Equal square quads whose areas add up to `screens` screens.
  const int side = std::max(1, static_cast<int>(std::lround(std::sqrt(screens * W * H / quads))));
  std::vector<SDL_Texture*> tex;
  for (int t = 0; t < textures; ++t) tex.push_back(MakeTexture(r, side, side, t));
  const int perRow = std::max(1, W / std::max(1, side / 2));
  std::vector<double> cpu;
  cpu.reserve(static_cast<std::size_t>(frames));
  double firstFrame = -1;
  double last = Now(CLOCK_PROCESS_CPUTIME_ID);
  for (int f = 0; f < frames; ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(r, 92, 184, 242, 255);
    SDL_RenderClear(r);
    for (int q = 0; q < quads; ++q) {
      // Overlapping rows across the window, shifted a pixel a frame like moving sprites.
      const int x = (q % perRow) * (side / 2) - side / 4 + (f % 7);
      const int y = ((q / perRow) * (side / 2) + f) % std::max(1, H - side / 2) - side / 4;
      SDL_Rect dst{x, y, side, side};
      SDL_RenderCopy(r, tex[static_cast<std::size_t>(q % textures)], nullptr, &dst);
    }
    SDL_RenderPresent(r);
    if (firstFrame < 0) firstFrame = SinceStart();
    const double now = Now(CLOCK_PROCESS_CPUTIME_ID);
    cpu.push_back(now - last);
    last = now;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("stats frames %d\n", frames);
  std::printf("stats frame_cpu_median_ms %.3f\n", Median(cpu, 0.5) * 1e3);
  double sum = 0, longest = 0;
  for (double c : cpu) {
    sum += c;
    longest = std::max(longest, c);
  }
  std::printf("stats frame_cpu_mean_ms %.3f\n", cpu.empty() ? 0.0 : sum / static_cast<double>(cpu.size()) * 1e3);
  std::printf("stats frame_cpu_p95_ms %.3f\n", Median(cpu, 0.95) * 1e3);
  std::printf("stats frame_cpu_max_ms %.3f\n", longest * 1e3);
  std::printf("stats draw_calls %d\n", quads);
  std::printf("stats pixels %.0f\n", static_cast<double>(side) * side * quads);
  std::printf("stats screens %.2f\n", static_cast<double>(side) * side * quads / (W * H));
  std::printf("stats peak_mib %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  std::printf("stats first_frame_s %.3f\n", firstFrame);
  for (SDL_Texture* t : tex) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
