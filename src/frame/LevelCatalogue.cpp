// The level catalogue: loading, ordering, progress and the selection.
#include "frame/LevelCatalogue.h"

#include <algorithm>

#include "frame/LevelFileName.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ReaderLog.h"

namespace gg {

// Builds the ordered stage list from the level folder and keeps track of the selected one. Init
// must run first, since the other methods bound their results by the list it fills. Progress is
// read from the preferences at every call, while the selection lives only in this object.
void LevelCatalogue::Init() {
  struct Numbered {
    long number;
    TextAsset asset;
  };
  std::vector<Numbered> found;
  ReaderLog log("Level folder " + engine()->resources().Folder("Levels").string(),
                [this](const std::string& m) { engine()->log().Error(m); });
  for (TextAsset& a : engine()->resources().LoadAllText("Levels", {".json"})) {
    long n = 0;
    const LevelFileName::Kind kind = LevelFileName::Read(a.name, &n);
    if (kind == LevelFileName::Kind::LeadingZero) {
      // One number is one stage: "07" would stand beside "7".
      log.Report("Level file " + a.file.string() + " is left out: its name is stage " +
                            LevelFileName::Canonical(a.name) + " written with leading zeros (name it " +
                            LevelFileName::Canonical(a.name) + ".json)");
      continue;
    }
    if (kind != LevelFileName::Kind::Stage) {
      log.Report("Level file " + a.file.string() + " is left out: its name is not a decimal number");
      continue;
    }
    found.push_back({n, std::move(a)});
  }
  // Numeric order puts "10" after "2"; gaps close up, so files 1, 2 and 5 get indexes 0, 1 and 2.
  std::stable_sort(found.begin(), found.end(), [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
  levels.clear();
  for (Numbered& n : found) levels.push_back(std::move(n.asset));
  log.Finish();
  if (levels.empty()) engine()->log().Error("No level files found under " + engine()->resources().Folder("Levels").string());
  // Needs the filled list, because NewestLevel clamps to its size.
  _selectedLevel = NewestLevel();
}

int LevelCatalogue::StoredProgress() const {
  const int stored = engine() ? engine()->prefs().GetInt("Level", 0) : 0;
  // The upper bound is the count itself: with 20 levels, 20 means all won.
  return std::clamp(stored, 0, levelCount());
}

// Stored 20 of 20 gives index 19; the inner max keeps the clamp's bounds valid for an empty list,
// giving 0.
int LevelCatalogue::NewestLevel() const { return std::clamp(StoredProgress(), 0, std::max(0, levelCount() - 1)); }

const TextAsset* LevelCatalogue::currentLevelJson() const {
  // Also catches an empty list, where the selection is still 0.
  if (_selectedLevel < 0 || _selectedLevel >= levelCount()) return nullptr;
  return &levels[size_t(_selectedLevel)];
}

int LevelCatalogue::Select(int i) {
  if (levelCount() == 0) return -1;
  _selectedLevel = std::clamp(i, 0, levelCount() - 1);
  return _selectedLevel;
}

}  // namespace gg
