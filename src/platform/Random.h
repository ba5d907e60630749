// The game's one seedable random source. The generator and the mapping to ranges are our
// own (xoshiro256** seeded through splitmix64), so a seed gives the same draws on every
// compiler and standard library.
#pragma once
#include <cstdint>

namespace gg {

class Random {
 public:
  explicit Random(uint64_t seed = 1);
  void Seed(uint64_t seed);

  // Uniform over [minInclusive, maxExclusive), without modulo bias; min when max <= min.
  int Range(int minInclusive, int maxExclusive);
  // Uniform over [minInclusive, maxInclusive]; either order of the bounds is accepted.
  float Range(float minInclusive, float maxInclusive);
  // Uniform over [0, 1], both ends included (24-bit resolution).
  float Value();
  uint64_t NextU64();

 private:
  uint64_t state_[4];
};

}  // namespace gg
