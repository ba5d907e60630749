// The difficulty table (see Difficulty.h). The ranges are the campaign's, chapter by
// chapter (GeneratorTest.DifficultiesSpanTheCampaignChapters measures them again).
#include "rules/Difficulty.h"

namespace gg::rules {

Difficulty Difficulty::Of(int d) {
  switch (d) {
    case 1: return {52, 40049, false, 2, false, false};
    case 2: return {71, 36389, true, 2, false, false};
    case 3: return {1119, 60317, false, 3, true, false};
    case 4: return {94239, 440564, false, 5, true, true};
    default: return {52, 440564, false, 1, false, false};
  }
}

}  // namespace gg::rules
