// The frame-by-frame battle: skeleton moments, timed walks, strikes and the verdict.
#include "rules/BattleModel.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "rules/BattleState.h"

namespace gg::rules {

namespace {

// Bound on the battle's length, 4,194,304 frames; a battle whose next moment lies beyond it is
// broken off with a note.
constexpr long kMaxFrames = 1L << 22;

const char* StrikeEvent(Script s) { return s == Script::Dodid ? "attack1" : "skill1"; }

// Plays one battle, once: Run moves the records out of the state, so every play needs a fresh
// object. Animation moments drive the turns and start the strikes; walks carry the strikes over
// later frames.
class Battle : public BattleState {
 public:
  using BattleState::BattleState;

  BattleOutcome Run() {
    BattleOutcome out;
    out.valid = true;
    pass_ = Pass::Update;
    // The first hero's animation is set before the first update pass, so its update 0 already
    // falls in frame 0.
    ChangeTurn(0);  // the Fight press, before this frame's skeleton updates
    while (!(verdictDone_ && LiveWalks() == 0)) {
      pass_ = Pass::Update;
      for (size_t i = 0; i < units_.size(); ++i) UpdateUnit(int(i));
      pass_ = Pass::Resume;
      // The count is taken first, so the pass covers just the walks that existed when it began.
      const size_t n = walks_.size();
      for (size_t i = 0; i < n; ++i)
        if (!walks_[i].finished && walks_[i].ready <= now_) Step(i);
      if (verdictDone_ && LiveWalks() == 0) break;
      long next = LONG_MAX;
      // `update` is already the number of the update that runs next frame. At frame 5 with update
      // 3 and a moment at update 10, the moment is due at frame 5 + 1 + 7 = 13.
      for (const Unit& u : units_)
        if (u.Live() && u.anim && u.moment < u.anim->moments().size())
          next = std::min(next, now_ + 1 + long(u.anim->moments()[u.moment].update - u.update));
      for (const Walk& w : walks_)
        if (!w.finished) next = std::min(next, std::max(w.ready, now_ + 1));
      // LONG_MAX means that no animation moment and no walk is pending, so nothing could change
      // any more.
      if (next == LONG_MAX || next > kMaxFrames) {
        out.notes.push_back("the battle did not come to an end");
        break;
      }
      // Makes up for the skipped frames, in which no moment was due: going from frame 5 to 13 adds
      // 7, and update 3 becomes 10. Hidden units get nothing, because their animation stands
      // still.
      for (Unit& u : units_)
        if (u.Live() && u.anim) u.update += int(next - now_ - 1);
      now_ = next;
    }
    out.won = won_;
    out.reason = reason_;
    out.verdictFrame = verdictFrame_;
    out.strikes = std::move(strikes_);
    out.stunned = std::move(stunned_);
    out.acted = std::move(acted_);
    out.cut = std::move(cut_);
    for (const Unit& u : units_) out.finalHp.push_back(u.hp);
    // A battle broken off before the panel is judged from its units as they stand.
    if (!verdictDone_) {
      Judge();
      out.won = won_;
      out.reason = reason_;
    }
    return out;
  }

 private:
  void UpdateUnit(int i) {
    Unit& u = units_[size_t(i)];
    if (!u.Live() || !u.anim) return;
    // Cleared so that only a Play made during this update counts; one made earlier in the frame
    // starts with update 0 right now.
    u.replaced = false;
    const auto& moments = u.anim->moments();
    while (u.moment < moments.size() && moments[u.moment].update == u.update) {
      // The index moves on before the handler runs, because Play sets it to 0 for the new
      // animation and a later increment would skip that animation's first moment.
      const AnimationMoment& m = moments[u.moment++];
      if (m.complete) Complete(i);
      else Event(i, m.event);
      // The old list no longer applies. `update` stays 0, so the new animation begins on the next
      // frame.
      if (units_[size_t(i)].replaced) return;
    }
    ++units_[size_t(i)].update;
  }

  void Event(int i, const std::string& name) {
    Unit& u = units_[size_t(i)];
    if (u.side != Side::Hero || !u.armed || name != StrikeEvent(u.rules->script)) return;
    // Disarmed at the first matching event, so a repeat of it in the same animation does not
    // strike again.
    u.armed = false;
    acted_.push_back(u.turn);
    StrikeAction(i);
  }

  void Complete(int i) {
    Unit& u = units_[size_t(i)];
    const End end = u.end;
    // Cleared before the switch, since the cases below may set the next step themselves.
    u.end = End::None;
    switch (end) {
      case End::None:
        break;
      case End::EndAnimSkill:
        // With a closing animation the turn passes only when that completes as well; without one
        // it passes in this same update.
        if (u.rules->skillEnd) {
          u.end = End::EndSkill;
          Play(i, u.rules->skillEnd);
        } else {
          EndSkill(i);
        }
        break;
      case End::EndSkill:
        EndSkill(i);
        break;
      case End::Vanish:
        u.objectActive = false;
        // Only now is the cell free; until the animation ends, a dying enemy is still found by
        // strikes on its cell.
        occupant_[size_t(board_.Index(u.cell))] = -1;
        break;
    }
  }

  void EndSkill(int i) {
    Unit& u = units_[size_t(i)];
    u.state = State::Idle;
    Play(i, nullptr);  // "idle"
    ChangeTurn(u.turn + 1);
  }

  // Gives the turn to the first idle hero from place `t` on. With three heroes and the second
  // stunned, ChangeTurn(1) starts the third, and ChangeTurn(3) then queues the end panel. An empty
  // deployment goes straight to the panel.
  void ChangeTurn(int t) {
    const int heroes = int(units_.size()) - firstHero_;
    for (;; ++t) {
      if (gameOver_) return;
      if (t >= heroes) {
        gameOver_ = true;
        Walk panel;
        panel.kind = WalkKind::Panel;
        // The panel is queued without a first Step, because its wait comes first; Step then takes
        // one more frame before judging, so a delay of 30 frames gives a verdict 31 frames from
        // now.
        panel.ready = now_ + std::max(panelDelay_, pass_ == Pass::Resume ? 1L : 0L);
        walks_.push_back(panel);
        return;
      }
      Unit& h = units_[size_t(firstHero_ + t)];
      // A hero stunned while waiting is no longer idle and loses its turn.
      if (h.state != State::Idle) continue;
      h.armed = true;
      h.state = State::Skill;
      h.end = End::EndAnimSkill;
      Play(firstHero_ + t, h.rules->skill);
      return;
    }
  }

  // Applies one strike. Heroes lose no hit points, only their animation and state; a hero struck
  // in mid-skill still passes the turn on, once the stun animation completes in place of the
  // skill.
  void GetHit(int striker, Cell c, int target) {
    Unit& u = units_[size_t(target)];
    if (u.hitKind == HitKind::Hero) {
      if (u.state == State::Skill) cut_.push_back(u.turn);
      u.state = State::Stun;
      if (!u.stunned) stunned_.push_back(u.turn);
      u.stunned = true;
      Play(target, u.rules->stun);  // a pending end of skill stays
    } else {
      // There is no floor at 0: a unit struck again while dying goes to -1 and starts its "die"
      // animation over, which also delays an enemy's vanishing.
      --u.hp;
      if (u.hp <= 0) {
        u.state = State::Die;
        // Only the Enemy hit kind leaves the board; other units that die keep their cell.
        u.end = u.hitKind == HitKind::Enemy ? End::Vanish : End::None;
        Play(target, u.rules->die);
      } else {
        u.state = State::Hurt;
        u.end = End::None;
        Play(target, nullptr);  // "hurt", then back to idle: nothing the battle reads
      }
    }
    if (record_)
      strikes_.push_back({units_[size_t(striker)].turn, c, target, units_[size_t(target)].hp, now_, verdictDone_});
  }

  void StrikeCell(int striker, Cell c) {
    const int target = OccupantAt(c);
    if (target >= 0) GetHit(striker, c, target);
  }

  // Takes the first step at once, so the first cell can be struck in the very frame of the strike
  // event. Adding to `walks_` may move its elements, so no reference to a walk may be held across
  // this call.
  void StartWalk(Walk w) {
    walks_.push_back(std::move(w));
    Step(walks_.size() - 1);
  }

  void StrikeAction(int i) {
    const Unit& u = units_[size_t(i)];
    const UnitRules& r = *u.rules;
    const std::vector<Offset> walk = r.Walk(u.direction);
    const Cell center = u.cell;
    switch (r.script) {
      case Script::Voruzo:
      case Script::Daror:
        // All at once; a tile nothing can stand on stops the walk, a cell without a tile is passed.
        for (Offset o : walk) {
          const Cell c = Add(center, o);
          if (!board_.HasTile(c)) continue;
          if (!board_.Walkable(c)) break;
          StrikeCell(i, c);
        }
        break;
      case Script::Dodid:
        for (Offset o : walk) {
          const Cell c = Add(center, o);
          if (!board_.HasTile(c)) continue;
          // Without `isObstacle` a blocked tile does not end the walk, and whoever stands on it is
          // struck.
          if (!board_.Walkable(c) && r.isObstacle) break;
          StrikeCell(i, c);
        }
        break;
      case Script::Base: {
        // Hiding needs at least one walk to show the hero again. A hidden unit is not Live, so its
        // skill animation would never complete and the turn would never pass.
        const bool hide = r.requireDeactiveModel && (r.canChangeDirection || !r.directions.empty());
        auto make = [&](const std::vector<Offset>& cells, bool last) {
          Walk w;
          w.kind = WalkKind::Grid;
          w.striker = i;
          w.center = center;
          w.cells = cells;
          w.isObstacle = r.isObstacle;
          w.delay = r.delaySingleTile;
          w.done = r.delayActionDone;
          w.callback = hide && last ? Callback::ShowRoot : Callback::None;
          return w;
        };
        if (r.canChangeDirection) {
          StartWalk(make(walk, true));
        } else {
          // One walk per direction, all starting in this frame; only the last one started carries
          // the callback that shows the hero.
          for (size_t d = 0; d < r.directions.size(); ++d) StartWalk(make(r.directions[d], d + 1 == r.directions.size()));
        }
        // Safe to set after the walks have started: a walk shows the hero only after a wait, never
        // in its first step.
        if (hide) units_[size_t(i)].rootShown = false;
        break;
      }
      case Script::Viduzozav:
        for (const auto& cells : r.directions) {
          Walk w;
          w.kind = WalkKind::Viduzozav;
          w.striker = i;
          w.center = center;
          w.cells = cells;
          w.delay = r.delaySingleTile;
          w.done = r.delayActionDone;
          StartWalk(std::move(w));
        }
        break;
      case Script::Vazuv: {
        Walk w;
        w.kind = WalkKind::Vazuv;
        w.striker = i;
        w.center = center;
        // A single walk in the hero's chosen direction, whereas Viduzozav starts one for every
        // direction.
        w.cells = walk;
        w.delay = r.delaySingleTile;
        w.done = r.delayActionDone;
        w.callback = r.requireDeactiveModel ? Callback::ShowModel : Callback::None;
        StartWalk(std::move(w));
        if (r.requireDeactiveModel) units_[size_t(i)].modelShown = false;
        break;
      }
    }
  }

  // Runs a walk from where it waits to its next wait, as the routine does.
  void Step(size_t index) {
    // With zero delays and three struck cells, a Grid walk started in frame f strikes the first
    // two in f, one in the update pass and one in the resume pass, and the third in f + 1, because
    // a wait set while resuming lasts at least a frame.
    Walk& w = walks_[index];
    if (w.kind == WalkKind::Panel) {
      if (!w.finalWait) {
        w.finalWait = true;  // now waiting until no notice shows: checked on the next pass
        w.ready = now_ + 1;
      } else {
        w.finished = true;
        Judge();
      }
      return;
    }
    for (;;) {
      if (w.finalWait) {
        w.finished = true;
        if (w.callback == Callback::ShowRoot) units_[size_t(w.striker)].rootShown = true;
        if (w.callback == Callback::ShowModel) units_[size_t(w.striker)].modelShown = true;
        return;
      }
      // Running out of cells still costs the `done` wait before the walk counts as finished.
      if (w.k >= w.cells.size()) {
        w.finalWait = true;
        Suspend(w, w.done);
        return;
      }
      const Cell c = Add(w.center, w.cells[w.k]);
      const bool tile = board_.HasTile(c), walkable = board_.Walkable(c);
      switch (w.kind) {
        case WalkKind::Grid:
          if (w.isObstacle && !walkable) {
            w.finalWait = true;
            Suspend(w, w.done);
            return;
          }
          // A cell without a tile is not struck here but still costs the delay, unlike in the two
          // kinds below.
          if (tile) StrikeCell(w.striker, c);
          ++w.k;
          Suspend(walks_[index], w.delay);
          return;
        case WalkKind::Viduzozav:
          if (!tile) {
            ++w.k;
            continue;
          }
          if (!walkable) {
            w.finalWait = true;
            Suspend(w, w.done);
            return;
          }
          StrikeCell(w.striker, c);
          ++w.k;
          Suspend(walks_[index], w.delay);
          return;
        case WalkKind::Vazuv:
          // Cells with no tile or no occupant are passed in no time, so the delay falls only after
          // strikes. Walkability plays no part.
          if (!tile || OccupantAt(c) < 0) {
            ++w.k;
            continue;
          }
          StrikeCell(w.striker, c);
          ++w.k;
          Suspend(walks_[index], w.delay);
          return;
        case WalkKind::Panel:
          return;
      }
    }
  }
};

// Compares just what a board unit's kind can change in the battle: hit points, hit kind and how
// long dying holds its cell, with -1 for no "die" animation.
bool SameForBattle(const UnitRules* a, const UnitRules* b) {
  return a->maxHp == b->maxHp && a->hitKind == b->hitKind &&
         (a->die ? a->die->completeUpdate() : -1) == (b->die ? b->die->completeUpdate() : -1);
}

}  // namespace

std::string BattleModel::Check(const Deployment& deployment) const {
  std::vector<bool> usedBar(board_.bar().size(), false);
  std::vector<Cell> cells;
  for (size_t t = 0; t < deployment.size(); ++t) {
    const HeroPlacement& p = deployment[t];
    const std::string who = "hero " + std::to_string(t + 1) + " of the deployment";
    // Tested before the index is used below. Messages count heroes from 1 but bar places from 0.
    if (p.bar < 0 || size_t(p.bar) >= board_.bar().size()) return who + ": the bar has no hero " + std::to_string(p.bar);
    if (usedBar[size_t(p.bar)]) return who + ": bar hero " + std::to_string(p.bar) + " is deployed twice";
    usedBar[size_t(p.bar)] = true;
    const std::string at = " [" + std::to_string(p.cell.col) + "," + std::to_string(p.cell.row) + "]";
    const int code = board_.Code(p.cell);
    const CellKind kind = CellCode::KindOf(code);
    // Being walkable is not enough: the cell's code must also be plain or a hero spawn.
    if (!board_.Walkable(p.cell) || (kind != CellKind::Plain && kind != CellKind::HeroSpawn))
      return who + ": cell" + at + " is not a free walkable tile";
    if (std::find(cells.begin(), cells.end(), p.cell) != cells.end()) return who + ": cell" + at + " is taken";
    cells.push_back(p.cell);
    const int dirs = board_.bar()[size_t(p.bar)]->ChoosableDirections();
    // A hero with no choice of direction accepts only 0; one with four accepts 0 to 3.
    if (p.direction < 0 || p.direction >= std::max(dirs, 1))
      return who + ": " + board_.bar()[size_t(p.bar)]->name + " has no direction " + std::to_string(p.direction);
  }
  return {};
}

// The deployment must already have passed Check, since its bar places and cells are used as
// indexes untested. A kind number past a unit's last kind falls back to the last.
BattleOutcome BattleModel::Run(const Deployment& deployment, const std::vector<int>* kinds, bool recordStrikes) const {
  Battle battle(board_, deployment, kinds, recordStrikes);
  return battle.Run();
}

BattleOutcome BattleModel::Play(const Deployment& deployment) const {
  BattleOutcome out;
  out.error = Check(deployment);
  if (!out.error.empty()) return out;
  out = Run(deployment, nullptr, true);
  const auto& units = board_.units();
  for (size_t i = 0; i < units.size(); ++i)
    for (size_t k = 1; k < units[i].kinds.size(); ++k) {
      if (SameForBattle(units[i].kinds[0], units[i].kinds[k])) continue;
      // One unit is varied at a time while the others keep their first kind, so combinations are
      // not tried: two units of three distinct kinds each cost 4 extra battles, not 8.
      std::vector<int> kinds(units.size(), 0);
      kinds[i] = int(k);
      const BattleOutcome other = Run(deployment, &kinds, false);
      const std::string at = "[" + std::to_string(units[i].cell.col) + "," + std::to_string(units[i].cell.row) + "]";
      if (other.won != out.won || other.reason != out.reason)
        out.notes.push_back("the unit at " + at + " is chosen at random; as " + units[i].kinds[k]->name +
                            " the verdict would be \"" + other.reason + "\"");
      else
        out.notes.push_back("the unit at " + at + " is chosen at random; as " + units[i].kinds[k]->name +
                            " the strikes may differ but the verdict is the same");
    }
  return out;
}

}  // namespace gg::rules
