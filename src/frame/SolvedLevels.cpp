// The stored set of won levels.
#include "frame/SolvedLevels.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/Prefs.h"
#include "platform/ReaderLog.h"

namespace gg {

namespace {

std::set<int> StoredSet(const Prefs& prefs, const std::function<void(const std::string&)>& onError) {
  std::set<int> out;
  std::string reader = "Preference \"";
  reader.append(SolvedLevels::kKey).append("\"");
  ReaderLog log(reader, onError);
  std::stringstream in(prefs.GetString(SolvedLevels::kKey, ""));
  for (std::string item; std::getline(in, item, ',');) {
    int v = -1;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
    // from_chars stops at the first character it cannot use, so the end check refuses "3x", which
    // would otherwise read as 3. "-1" parses but fails the sign test.
    if (ec != std::errc() || end != item.data() + item.size() || v < 0) {
      log.Report(reader + ": '" + item + "' is no level index; skipped");
      continue;
    }
    out.insert(v);
  }
  return out;
}

}  // namespace

std::set<int> SolvedLevels::Read(const Prefs& prefs, int levelCount,
                                 const std::function<void(const std::string&)>& onError) {
  std::set<int> out = StoredSet(prefs, onError);
  out.erase(out.lower_bound(std::max(0, levelCount)), out.end());
  // std::clamp needs an upper bound no lower than its lower one, hence the std::max for a negative
  // count. Progress 3 adds levels 0, 1 and 2.
  const int progress = std::clamp(prefs.GetInt("Level", 0), 0, std::max(0, levelCount));
  for (int i = 0; i < progress; ++i) out.insert(i);
  return out;
}

void SolvedLevels::MarkSolved(Prefs& prefs, int level) {
  if (level < 0) return;
  // Starts from the stored text alone: levels that Read adds because of the progress are not
  // written here, and items that did not parse vanish on the rewrite.
  std::set<int> stored = StoredSet(prefs, {});
  if (!stored.insert(level).second && prefs.HasKey(kKey)) return;
  std::string text;
  for (int i : stored) text += (text.empty() ? "" : ",") + std::to_string(i);
  prefs.SetString(kKey, text);
}

}  // namespace gg
