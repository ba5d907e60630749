// One kind of unit as the battle rules see it: side, hit points, how it takes a strike, and
// for a hero its skill: the script that walks the cells, the directions and the timings of
// its animations.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "rules/AnimationTiming.h"

namespace gg::rules {

enum class Side { Hero, Enemy, Citizen };

// How the unit takes a strike: a hero is stunned; an enemy-kind unit loses hit points and
// leaves its cell when its "die" animation ends; a plain unit loses hit points and stays.
enum class HitKind { Hero, Enemy, Plain };

enum class Script { Base, Voruzo, Daror, Dodid, Viduzozav, Vazuv };

// A cell offset in board cells: +x to the right, +y upward (a row up is y + 1).
struct Offset {
  int x = 0;
  int y = 0;
  bool operator==(const Offset&) const = default;
};

struct UnitRules {
  int id = 0;
  Side side = Side::Hero;
  HitKind hitKind = HitKind::Plain;
  std::string name;
  std::string file;  // e.g. "units/orc.json"
  int maxHp = 1;

  // Heroes only.
  Script script = Script::Base;
  float delaySingleTile = 0;
  float delayActionDone = 0;
  bool isObstacle = true;
  bool canChangeDirection = true;
  bool requireDeactiveModel = false;
  std::vector<std::vector<Offset>> directions;

  // Animation timings the battle depends on, at the rules' frame time: "skill" is the skill
  // animation, "skillEnd" the optional closing one, plus "stun" and "die".
  const AnimationTiming* skill = nullptr;
  const AnimationTiming* skillEnd = nullptr;
  const AnimationTiming* stun = nullptr;
  const AnimationTiming* die = nullptr;

  // Directions the player can choose: all of them when the hero turns, else just one.
  int ChoosableDirections() const { return canChangeDirection ? int(directions.size()) : (directions.empty() ? 0 : 1); }
  // The cells of direction `d` as the skill walks them: the chosen direction, or all
  // directions joined in order for a hero that cannot turn.
  std::vector<Offset> Walk(int d) const;
  // Which way direction `d` points, from its first cell: "right", "up-right", "up", ...
  std::string DirectionName(int d) const;
};

}  // namespace gg::rules
