// The four difficulties of generated levels, one per campaign chapter: the range of search
// sizes the chapter's levels span (as `gridguard solve` measures them; a test holds the
// table to the shipped campaign) and the mechanics the chapter is about.
#pragma once

namespace gg::rules {

struct Difficulty {
  long long minSearch = 0, maxSearch = 0;
  bool pairs = false;        // chapter 2: heroes in pairs (some hero twice in the bar)
  int chain = 1;             // the longest run of heroes each striking the cell of the one before
  bool strongEnemy = false;  // an enemy with more than one heart, struck by several heroes
  bool villager = false;     // a villager in the line of fire

  static constexpr int kCount = 4;
  // d in 1..kCount; 0 gives the whole campaign's range and no mechanics asked for.
  static Difficulty Of(int d);
};

}  // namespace gg::rules
