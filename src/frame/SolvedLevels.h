// Which campaign levels the player has won, for the level select's ticks. Kept under the
// preference "Solved" as the level indices in increasing order, comma-separated ("0,1,4").
// Files from before this key still read: progress ("Level") only ever grows by winning the
// newest level, so every level below it counts as won. Anything in the text that is not a
// level index is reported and skipped; the next win writes the key anew.
#pragma once
#include <functional>
#include <set>
#include <string>

namespace gg {

class Prefs;

class SolvedLevels {
 public:
  static constexpr const char* kKey = "Solved";

  // The won levels among the first `levelCount`: the stored ones and every level below the
  // stored progress (which no stored number can make longer than the campaign). `onError`
  // hears what part of the stored text was skipped.
  static std::set<int> Read(const Prefs& prefs, int levelCount,
                            const std::function<void(const std::string&)>& onError = {});
  // Adds level index `level` to the stored set (nothing is written when it is there already).
  static void MarkSolved(Prefs& prefs, int level);
};

}  // namespace gg
