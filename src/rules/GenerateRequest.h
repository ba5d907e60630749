// What a generated level must be: how many heroes, the board size, the difficulty (which
// chapter of the campaign its search size and mechanics match) and the seed that makes it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gg::rules {

struct GenerateRequest {
  uint64_t seed = 1;
  int heroes = 4;
  int width = 0, height = 0;  // 0: sized to the heroes, then cut to the rows and columns in use
  int difficulty = 0;         // 1..4, or 0 for any search size
  // The heroes' unit IDs in pull order (the chain's order), when a designer wants those;
  // empty: drawn at random. Its size is `heroes`.
  std::vector<int> order;
  // Candidates tried before giving up: a bound that is the same on every machine, where a
  // time limit would not be.
  long long maxCandidates = 100000;

  // The problem with the request, or empty when it can be generated.
  std::string Check() const;
  bool fixedSize() const { return width > 0; }
};

}  // namespace gg::rules
