// A unit's skill: its animations and timings, its flags, the effect templates of each direction
// and the pattern text that lists the cells of each direction. Read-only shared data once loaded.
#pragma once
#include <string>
#include <vector>

#include "units/SkillEffects.h"
#include "units/SkillPattern.h"

namespace gg {

class SkillCharInfo {
 public:
  float delaySingleTile = 0;   // seconds between successive cells of a walk
  float delayActionDone = 0;   // seconds after a strike walk before its end action
  std::string startSkillAnim;  // the skill animation; carries the skill's events
  std::string skillAnim;       // carried; nothing reads it
  std::string endSkillAnim;    // optional closing animation; empty means none
  bool isObstacle = true;      // copied into every direction: an obstacle stops the pattern
  bool isExistTileEffect = false;  // carried; nothing reads it
  bool canChangeDirection = true;  // the player may turn the skill between its directions
  bool requireDeactiveModel = false;  // the model is hidden while the strike runs

 private:
  std::vector<SkillEffects> skillEffects;  // one entry per direction, in direction order

 public:
  std::string soundSkill;        // clip name
  std::string avaSkill;          // picture in the hero information panel
  std::string skillDescription;  // text in the hero information panel
  std::string fakeJson;          // the cell pattern per direction (see SkillPattern.h)

  // The effect lists of direction `ID`; a direction beyond the entries (or below 0) reads
  // entry 0, so surplus directions show the first direction's effects. With no entries at
  // all every list reads empty. The lists returned are the record's own.
  const std::vector<std::string>& getStartTileEffects(int ID) const;
  const std::vector<std::string>& getTileEffects(int ID) const;
  const std::vector<std::string>& getEndTileEffects(int ID) const;

  // The directions of `fakeJson`, read once per text: the unit reader keeps the reading it
  // checked the file with, and a skill made in code is read at its first use.
  const SkillPatternReading& pattern() const;
  void KeepPattern(SkillPatternReading reading);

  size_t skillEffectCount() const { return skillEffects.size(); }
  void SetSkillEffects(std::vector<SkillEffects> effects) { skillEffects = std::move(effects); }

 private:
  const SkillEffects& EntryFor(int ID) const;

  // The reading of `patternText_`; read again only when fakeJson is no longer that text.
  mutable SkillPatternReading pattern_;
  mutable std::string patternText_;
  mutable bool patternRead_ = false;
};

}  // namespace gg
