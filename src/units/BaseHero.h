// A hero the player deploys. A struck hero is stunned (hit points untouched) and, if it has
// not acted yet, skips its turn. Upkeep: at its first activation the turn icon shows whether
// its skill can be turned; while the pointer is held anywhere its direction arrow is hidden.
#pragma once
#include "units/BaseUnit.h"

namespace gg {

class BaseHero : public ComponentT<BaseHero, BaseUnit> {
 public:
  ObjRef _changeDirIcon;  // tells that the skill can be turned
  ObjRef _arrow;          // points along the chosen direction

  void GetHit(int hitValue, Action eventActionState, Action endActionState) override;
  // Points the arrow along the first cell of the current direction and restarts its motion;
  // nothing for a hero that can't turn or has no arrow.
  void setArrow();

  // ---- As a tile's occupant: deployed by the player ----
  bool Deployable() const override { return true; }
  void Landed() override { setArrow(); }
  // On to the next direction (traced as the player's turn), the arrow along it, and the
  // model facing it: a vertical direction mirrors the hero from its current facing.
  void Turn() override;

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemapper& m) override;
};

}  // namespace gg
