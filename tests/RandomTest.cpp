// The random source: reproducible from a seed, in bounds, and covering its ranges.
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <vector>

namespace gg {
namespace {

// Seeded generators are compared with each other and sampled many times to check bounds, coverage
// and evenness. Integer ranges exclude their upper end, while float ranges may include it. The
// seeds are fixed, so a statistical check gives the same result on every run.
TEST(RandomTest, SameSeedGivesSameSequenceAndReseedingRestarts) {
  Random a(42), b(42), c(43);
  std::vector<uint64_t> first;
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint64_t x = a.NextU64();
    first.push_back(x);
    EXPECT_EQ(x, b.NextU64());
    differs |= x != c.NextU64();
  }
  EXPECT_TRUE(differs);
  a.Seed(42);
  for (uint64_t x : first) EXPECT_EQ(x, a.NextU64());
}

TEST(RandomTest, SeedZeroStillProducesVariedOutput) {
  Random r(0);
  std::set<uint64_t> seen;
  for (int i = 0; i < 10; ++i) seen.insert(r.NextU64());
  EXPECT_EQ(seen.size(), 10u);
}

TEST(RandomTest, IntRangesStayInBoundsAndReachEveryValue) {
  struct Case {
    int min, max;
  };
  // The upper end is exclusive, so {3, 5} must yield exactly 3 and 4, and {0, 1} only 0.
  const Case cases[] = {{3, 5}, {0, 1}, {-7, -2}, {-3, 4}, {0, 10}};
  Random r(7);
  for (const Case& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      const int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min) << c.min << ".." << c.max;
      ASSERT_LT(v, c.max) << c.min << ".." << c.max;
      seen.insert(v);
    }
    EXPECT_EQ(int(seen.size()), c.max - c.min) << c.min << ".." << c.max;
  }
}

TEST(RandomTest, IntRangeExtremesAndEmptyRanges) {
  Random r(9);
  for (int i = 0; i < 1000; ++i) {
    // The width of this range, 4294967295, does not fit in an int, so it catches a width computed
    // in int arithmetic.
    const int v = r.Range(INT_MIN, INT_MAX);
    ASSERT_LT(v, INT_MAX);
  }
  // An empty or reversed integer range returns its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(-1, -4), -1);
}

TEST(RandomTest, IntRangeSpreadsEvenly) {
  Random r(11);
  int counts[10] = {};
  const int draws = 50000;
  for (int i = 0; i < draws; ++i) ++counts[r.Range(0, 10)];
  // Each count must lie within 500 of 5000, about seven standard deviations for an even spread.
  for (int c : counts) EXPECT_NEAR(c, draws / 10, draws / 100);
}

TEST(RandomTest, FloatValuesStayInBounds) {
  Random r(5);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float w = r.Range(-2.5f, -1.0f);
    ASSERT_GE(w, -2.5f);
    ASSERT_LE(w, -1.0f);
    // Unlike the integer version, a reversed float range still yields values between its two ends.
    const float reversed = r.Range(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
  EXPECT_EQ(r.Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
}  // namespace gg
