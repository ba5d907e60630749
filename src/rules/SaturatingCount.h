// Counting deployments without overflow: a count that would pass the largest long long
// stays there (and reads "at least" that many), so no board can wrap a count round to a
// small or negative number.
#pragma once
#include <limits>

namespace gg::rules {

class SaturatingCount {
 public:
  static constexpr long long kMax = std::numeric_limits<long long>::max();

  // For counts of 0 or more.
  static long long Add(long long a, long long b) {
    long long out = 0;
    return __builtin_add_overflow(a, b, &out) ? kMax : out;
  }
  static long long Mul(long long a, long long b) {
    long long out = 0;
    return __builtin_mul_overflow(a, b, &out) ? kMax : out;
  }
  // n! / (parts[0]! parts[1]! ...), the ways to interleave sequences of those lengths that
  // add up to n, as a product of binomials; each binomial is exact in 128 bits for the
  // lengths a deployment has, and the product saturates.
  template <class Parts>
  static long long Multinomial(const Parts& parts) {
    long long out = 1;
    long long n = 0;
    for (const auto& part : parts) {
      const long long r = static_cast<long long>(part.size());
      n += r;
      unsigned __int128 c = 1;  // C(n, r), built as C(n - r + i, i) for i = 1..r
      for (long long i = 1; i <= r && c <= static_cast<unsigned __int128>(kMax); ++i)
        c = c * static_cast<unsigned __int128>(n - r + i) / static_cast<unsigned __int128>(i);
      out = Mul(out, c > static_cast<unsigned __int128>(kMax) ? kMax : static_cast<long long>(c));
    }
    return out;
  }
};

}  // namespace gg::rules
