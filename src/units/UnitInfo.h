// The authored description of one kind of unit (hero, enemy or citizen): identity, look, hit
// points, skeleton and skill. Shared read-only by every unit made from it.
//
// ID by faction: a hero's is the spawn key its level cells use (1..1000, the hero bar lists
// heroes by ascending ID); an enemy's is its cell code (below -2); a citizen's is its cell
// code minus 1000 (1 and up). Several kinds of one faction may share an ID; a cell then gets
// one of them at random.
#pragma once
#include <string>

#include "units/SkillCharInfo.h"
#include "units/SpineInfo.h"
#include "units/UnitTypes.h"

namespace gg {

struct UnitInfo {
  int ID = 0;
  int colorFxDeploy = 0;    // landing effect colour 0..4; other values leave it unchanged
  std::string avatar;       // picture on the hero-bar button
  std::string dirImage;     // picture of the skill direction on that button
  std::string nameHero;     // display name, also the name of the unit's scene objects
  int maxHp = 1;            // starting hit points; an enemy shows as many hearts
  SpineInfo spineInfo;
  gg::Faction Faction = gg::Faction::Hero;
  SkillCharInfo skillOfChar;
};

}  // namespace gg
