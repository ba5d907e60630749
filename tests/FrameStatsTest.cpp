// The `--stats` figures of a run, through the real binary: every frame figure is printed,
// and they agree with each other (the longest frame is no shorter than the 95th percentile,
// the median, or the mean).
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "RunnerTest.h"

namespace gg {
namespace {

std::map<std::string, double> Stats(const std::string& stderrText) {
  std::map<std::string, double> out;
  std::istringstream lines(stderrText);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string tag, name;
    double value = 0;
    if (words >> tag >> name >> value && tag == "stats") out[name] = value;
  }
  return out;
}

TEST(FrameStats, PrintsTheMeanAndTheLongestFrameBesideTheMedian) {
  const test::RunResult r = test::RunScript("wait 1.5\nframes 30\n", "--stats", "frame-stats");
  ASSERT_EQ(r.exitCode, 0) << r.stderrText;
  const auto s = Stats(r.stderrText);
  for (const char* name : {"frames", "frame_cpu_median_ms", "frame_cpu_mean_ms", "frame_cpu_p95_ms", "frame_cpu_max_ms"})
    ASSERT_TRUE(s.count(name)) << name << " missing in:\n" << r.stderrText;
  EXPECT_GT(s.at("frames"), 30);
  EXPECT_GE(s.at("frame_cpu_max_ms"), s.at("frame_cpu_p95_ms"));
  EXPECT_GE(s.at("frame_cpu_p95_ms"), s.at("frame_cpu_median_ms"));
  EXPECT_GE(s.at("frame_cpu_max_ms"), s.at("frame_cpu_mean_ms"));
}

}  // namespace
}  // namespace gg
