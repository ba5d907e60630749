// Effect lookups per direction.
#include "units/SkillCharInfo.h"

namespace gg {

// Answers the effect lists of a direction and keeps the parsed form of the pattern text. The list
// getters share this one lookup: with two entries, ID 1 reads the second, while 2 and -1 read the
// first.
const SkillEffects& SkillCharInfo::EntryFor(int ID) const {
  static const SkillEffects kNone;
  if (skillEffects.empty()) return kNone;
  if (ID >= 0 && static_cast<size_t>(ID) < skillEffects.size()) return skillEffects[static_cast<size_t>(ID)];
  return skillEffects.front();
}

const std::vector<std::string>& SkillCharInfo::getStartTileEffects(int ID) const { return EntryFor(ID).startTileEffects; }
const std::vector<std::string>& SkillCharInfo::getTileEffects(int ID) const { return EntryFor(ID).tileEffects; }
const std::vector<std::string>& SkillCharInfo::getEndTileEffects(int ID) const { return EntryFor(ID).endTileEffects; }

const SkillPatternReading& SkillCharInfo::pattern() const {
  if (!patternRead_ || patternText_ != fakeJson) {
    pattern_ = ReadSkillPattern(fakeJson);
    patternText_ = fakeJson;
    patternRead_ = true;
  }
  return pattern_;
}

// Ties the reading to the current fakeJson, so that text must be set first; a later change makes
// pattern() parse again.
void SkillCharInfo::KeepPattern(SkillPatternReading reading) {
  pattern_ = std::move(reading);
  patternText_ = fakeJson;
  patternRead_ = true;
}

}  // namespace gg
