// Frame figures for `--stats`.
#include "platform/FrameStats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace gg {

namespace {

// The q-quantile (0..1) of the values, nearest rank; 0 when there are none.
template <typename T>
double Quantile(std::vector<T> v, double q) {
  // The vector is taken by value, so sorting it here leaves the caller's frames in the order they
  // were recorded.
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  // The rank is q times the count, rounded down: with 4 values, q 0.5 picks index 2, the upper of
  // the middle two, and no averaging is done. The cap keeps q = 1 on the last value.
  const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(q * static_cast<double>(v.size())));
  return static_cast<double>(v[i]);
}

// The mean and the largest of the values; 0 when there are none.
double Mean(const std::vector<double>& v) {
  if (v.empty()) return 0;
  double sum = 0;
  for (double x : v) sum += x;
  return sum / static_cast<double>(v.size());
}

double Largest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

double Now(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

// Starting from the present processor time keeps start-up work before construction out of the
// first frame's figure.
FrameStats::FrameStats() : lastCpu_(ProcessCpuSeconds()) {
  frameCpu_.reserve(4096);
  drawCalls_.reserve(4096);
  pixels_.reserve(4096);
}

double FrameStats::ProcessCpuSeconds() { return Now(CLOCK_PROCESS_CPUTIME_ID); }

double FrameStats::SecondsSinceProcessStart() {
  // Field 22 of /proc/self/stat is the start time in clock ticks after boot; the boot-time
  // clock counts from the same origin. The command field (2) may hold spaces, so fields are
  // counted from its closing parenthesis.
  std::ifstream in("/proc/self/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The command may itself hold a closing parenthesis, so the last one in the line is the one that
  // ends the field.
  const std::size_t close = all.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream rest(all.substr(close + 1));
  std::string field;
  unsigned long long startTicks = 0;
  // The first word after the parenthesis is field 3, hence the starting count.
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  // With 100 ticks a second, a start tick of 5000 is 50 s after boot, so a clock reading of 52.5
  // gives 2.5 s.
  return Now(CLOCK_BOOTTIME) - static_cast<double>(startTicks) / (ticks > 0 ? ticks : 100);
}

void FrameStats::Mark(const DrawCounters& drawn) {
  // One reading both closes this frame and opens the next, so no processor time falls between
  // frames.
  const double cpu = ProcessCpuSeconds();
  frameCpu_.push_back(cpu - lastCpu_);
  lastCpu_ = cpu;
  drawCalls_.push_back(drawn.drawCalls);
  pixels_.push_back(drawn.pixels);
  texturesMade_ += drawn.texturesMade;
  if (drawn.texturesMade > 0) ++framesMaking_;
}

void FrameStats::Reset() {
  frameCpu_.clear();
  drawCalls_.clear();
  pixels_.clear();
  texturesMade_ = 0;
  framesMaking_ = 0;
  // Without a fresh reading, the next Mark would charge the discarded work to its frame. The ready
  // time is kept.
  lastCpu_ = ProcessCpuSeconds();
}

void FrameStats::MarkReady() {
  // A negative value means not yet noted, so later calls keep the first time.
  if (readySeconds_ < 0) readySeconds_ = SecondsSinceProcessStart();
}

void FrameStats::Print(std::FILE* out, int screenW, int screenH) const {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const double screen = static_cast<double>(screenW) * static_cast<double>(screenH);
  const double pixels = Quantile(pixels_, 0.5);
  std::fprintf(out, "stats frames %zu\n", frameCpu_.size());
  std::fprintf(out, "stats frame_cpu_median_ms %.3f\n", Quantile(frameCpu_, 0.5) * 1e3);
  std::fprintf(out, "stats frame_cpu_mean_ms %.3f\n", Mean(frameCpu_) * 1e3);
  std::fprintf(out, "stats frame_cpu_p95_ms %.3f\n", Quantile(frameCpu_, 0.95) * 1e3);
  std::fprintf(out, "stats frame_cpu_max_ms %.3f\n", Largest(frameCpu_) * 1e3);
  std::fprintf(out, "stats draw_calls %.0f\n", Quantile(drawCalls_, 0.5));
  std::fprintf(out, "stats pixels %.0f\n", pixels);
  // Median pixels over screen area: 750000 pixels on a 1000 by 500 screen print 1.50.
  std::fprintf(out, "stats screens %.2f\n", screen > 0 ? pixels / screen : 0.0);
  std::fprintf(out, "stats textures_made %lld\n", texturesMade_);
  std::fprintf(out, "stats frames_making_textures %lld\n", framesMaking_);
  // Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB.
  std::fprintf(out, "stats peak_mib %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
  if (readySeconds_ >= 0) std::fprintf(out, "stats ready_s %.3f\n", readySeconds_);
}

}  // namespace gg
