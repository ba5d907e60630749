// xoshiro256** (Blackman and Vigna), state filled from the seed by splitmix64 so that
// every seed, zero included, gives a non-zero state.
#include "platform/Random.h"

#include <algorithm>

namespace gg {

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
  for (uint64_t& s : state_) s = SplitMix64(seed);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
  // Draws below 2^64 mod span would make the low residues more likely; reject them.
  const uint64_t threshold = (0 - span) % span;
  uint64_t r;
  do {
    r = NextU64();
  } while (r < threshold);
  return int(int64_t(minInclusive) + int64_t(r % span));
}

float Random::Value() {
  // 24 bits fit a float's mantissa exactly, so 0 and 1 are both reachable and every step
  // is the same size.
  return float(NextU64() >> 40) / float((1u << 24) - 1);
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float v = Value();
  const float result = minInclusive + (maxInclusive - minInclusive) * v;
  // Rounding of the product and sum may step one ulp past a bound.
  const float lo = std::min(minInclusive, maxInclusive);
  const float hi = std::max(minInclusive, maxInclusive);
  return std::clamp(result, lo, hi);
}

}  // namespace gg
