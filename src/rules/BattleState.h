// The state of one battle of the rules model: the board's units and the deployed heroes
// (set up from a deployment, each unit's animation and place), the strike walks under way,
// the frame, the record of what happened, and the verdict judged from the units. The
// frame-by-frame play that changes it is Battle (rules/BattleModel.cpp). Defined here,
// inline, for the one file that plays battles: the solver plays one per deployment.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "frame/CellCode.h"
#include "rules/BattleOutcome.h"
#include "rules/Deployment.h"
#include "rules/RulesBoard.h"

namespace gg::rules {

class BattleState {
 public:
  enum class State { Idle, Skill, Stun, Die, Hurt };
  // What runs when the unit's current animation completes.
  enum class End { None, EndAnimSkill, EndSkill, Vanish };
  enum class Pass { Update, Resume };
  enum class WalkKind { Grid, Viduzozav, Vazuv, Panel };
  enum class Callback { None, ShowRoot, ShowModel };


  struct Unit {
    const UnitRules* rules = nullptr;
    Side side = Side::Enemy;
    HitKind hitKind = HitKind::Plain;
    Cell cell;
    int hp = 1;
    State state = State::Idle;
    bool objectActive = true, rootShown = true, modelShown = true;
    const AnimationTiming* anim = nullptr;
    int update = 0;       // skeleton updates since `anim` was set
    size_t moment = 0;    // next moment of `anim`
    bool replaced = false;
    End end = End::None;
    // Heroes.
    int turn = -1;
    int direction = 0;
    bool armed = false;  // the strike event's action is registered
    bool stunned = false;
    bool Live() const { return objectActive && rootShown && modelShown; }
  };

  struct Walk {
    WalkKind kind = WalkKind::Grid;
    int striker = 0;  // unit number
    Cell center;
    std::vector<Offset> cells;
    size_t k = 0;
    bool isObstacle = true;
    float delay = 0, done = 0;
    bool finalWait = false;
    bool finished = false;
    long ready = 0;
    Callback callback = Callback::None;
  };

  // Frames until a wait of `seconds` started now is over: the engine resumes a routine once
  // the game time has reached the wait's end, within 1e-9 s.
  static long FramesFor(float seconds, float dt) {
    const double d = double(dt);
    long k = seconds > 0 ? long(std::ceil(double(seconds) / d)) - 1 : 0;
    if (k < 0) k = 0;
    while (double(k) * d < double(seconds) - 1e-9) ++k;
    while (k > 0 && double(k - 1) * d >= double(seconds) - 1e-9) --k;
    return k;
  }

  BattleState(const RulesBoard& board, const Deployment& deployment, const std::vector<int>* kinds, bool record)
      : board_(board), record_(record), dt_(board.book().dt()) {
    occupant_.assign(size_t(board.width()) * size_t(board.height()), -1);
    const auto& bu = board.units();
    units_.reserve(bu.size() + deployment.size());
    for (size_t i = 0; i < bu.size(); ++i) {
      Unit u;
      const size_t k = kinds && i < kinds->size() ? size_t((*kinds)[i]) : 0;
      u.rules = bu[i].kinds[std::min(k, bu[i].kinds.size() - 1)];
      u.side = CellCode::KindOf(bu[i].code) == CellKind::Citizen ? Side::Citizen : Side::Enemy;
      u.hitKind = u.rules->hitKind;
      u.cell = bu[i].cell;
      u.hp = u.rules->maxHp;
      occupant_[size_t(board.Index(u.cell))] = int(units_.size());
      units_.push_back(u);
    }
    firstHero_ = int(units_.size());
    for (size_t t = 0; t < deployment.size(); ++t) {
      Unit u;
      u.rules = board.bar()[size_t(deployment[t].bar)];
      u.side = Side::Hero;
      u.hitKind = HitKind::Hero;
      u.cell = deployment[t].cell;
      u.hp = u.rules->maxHp;
      u.turn = int(t);
      u.direction = deployment[t].direction;
      occupant_[size_t(board.Index(u.cell))] = int(units_.size());
      units_.push_back(u);
    }
    panelDelay_ = FramesFor(0.5f, dt_);
  }

 protected:
  size_t LiveWalks() const {
    size_t n = 0;
    for (const Walk& w : walks_) n += !w.finished;
    return n;
  }

  int OccupantAt(Cell c) const { return board_.OnBoard(c) ? occupant_[size_t(board_.Index(c))] : -1; }
  static Cell Add(Cell c, Offset o) { return {c.col + o.x, c.row - o.y}; }

  void Play(int u, const AnimationTiming* anim) {
    Unit& x = units_[size_t(u)];
    x.anim = anim;
    x.update = 0;
    x.moment = 0;
    x.replaced = true;
  }

  // The wait before a walk goes on: at least a frame when set from a resumed walk.
  void Suspend(Walk& w, float seconds) {
    long k = FramesFor(seconds, dt_);
    if (k == 0 && pass_ == Pass::Resume) k = 1;
    w.ready = now_ + k;
  }

  void Judge() {
    verdictDone_ = true;
    verdictFrame_ = now_;
    won_ = true;
    reason_ = "All enemies have been defeated!";
    auto dead = [](const Unit& u) { return u.state == State::Die || u.hp == 0; };
    for (const Unit& u : units_)
      if (u.side == Side::Citizen && dead(u)) {
        won_ = false;
        reason_ = "Don't kill villager!";
        return;
      }
    for (const Unit& u : units_)
      if (u.side == Side::Enemy && !dead(u)) {
        won_ = false;
        reason_ = "Not all enemy defeated!";
        return;
      }
  }

  const RulesBoard& board_;
  bool record_;
  float dt_;
  std::vector<Unit> units_;
  std::vector<int> occupant_;
  std::vector<Walk> walks_;
  int firstHero_ = 0;
  long now_ = 0;
  long panelDelay_ = 0;
  Pass pass_ = Pass::Update;
  bool gameOver_ = false;
  bool verdictDone_ = false;
  long verdictFrame_ = 0;
  bool won_ = false;
  std::string reason_;
  std::vector<rules::Strike> strikes_;
  std::vector<int> stunned_;
  std::vector<int> acted_;
  std::vector<int> cut_;
};

}  // namespace gg::rules
