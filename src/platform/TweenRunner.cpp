// Tween bookkeeping and the timeline walk behind TweenRunner (rules in TweenRunner.h).
#include "platform/TweenRunner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gg {

namespace {

constexpr uint32_t kNoParent = std::numeric_limits<uint32_t>::max();
constexpr float kForever = std::numeric_limits<float>::infinity();
constexpr float kPi = 3.14159265358979f;

}  // namespace

float Evaluate(Ease e, float t) {
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = 1 - t; return 1 - u * u * u * u; }
    case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

struct TweenRunner::Node {
  struct Item {
    enum class Kind { Child, Interval, Callback } kind = Kind::Interval;
    uint32_t child = 0;
    float seconds = 0;
    Action fn;
  };

  uint32_t generation = 1;
  bool inUse = false;
  bool retired = false;  // ended or killed; released at the next flush
  bool dead = false;     // never touch its values or callbacks again
  bool sequence = false;
  uint32_t parent = kNoParent;

  Ease ease = Ease::OutQuad;
  float delay = 0;
  int loops = 1;
  std::function<bool()> alive;
  Action onStart, onComplete;  // copied before each call: Actions, so copies reuse storage

  std::function<Vec3()> get;
  std::function<void(Vec3)> set;
  Vec3 from, to;
  float duration = 0;

  std::vector<Item> items;

  // Progress of the current run (a run = all cycles; a sequence restart begins a new run of its
  // members).
  bool everStarted = false;
  bool cycleStarted = false;
  bool forceFinish = false;  // Kill(id, true): the current cycle is the last
  float waited = 0;          // delay consumed
  float time = 0;            // move: position in the cycle; sequence: position in an interval item
  size_t cursor = 0;         // sequence: current item
  int cyclesDone = 0;
  float runElapsed = 0;      // time consumed in this run, delay included
};

// Room for the tweens a screen runs at once, so the lists do not grow a step at a time
// during play.
TweenRunner::TweenRunner() {
  constexpr size_t kRoom = 64;
  _nodes.reserve(kRoom);
  _free.reserve(kRoom);
  _running.reserve(kRoom);
  _pendingRelease.reserve(kRoom);
  _releasing.reserve(kRoom);
  _freed.reserve(kRoom);
}
TweenRunner::~TweenRunner() = default;

uint32_t TweenRunner::NewNode(bool sequence, std::function<bool()> alive) {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<uint32_t>(_nodes.size());
    _nodes.push_back(std::make_unique<Node>());
  }
  Node* n = At(index);
  uint32_t generation = n->generation;
  *n = Node{};
  n->generation = generation;
  n->inUse = true;
  n->sequence = sequence;
  n->alive = std::move(alive);
  _running.push_back(index);
  return index;
}

TweenRunner::Node* TweenRunner::Get(TweenId id) const {
  if (id.index >= _nodes.size()) return nullptr;
  Node* n = At(id.index);
  return n->inUse && !n->retired && n->generation == id.generation ? n : nullptr;
}

bool TweenRunner::IsActive(TweenId id) const { return Get(id) != nullptr; }

TweenId TweenRunner::Move(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
                          std::function<bool()> alive) {
  uint32_t index = NewNode(false, std::move(alive));
  Node* n = At(index);
  n->get = std::move(get);
  n->set = std::move(set);
  n->to = to;
  n->duration = duration > 0 ? duration : 0;
  return {index, n->generation};
}

TweenId TweenRunner::Sequence(std::function<bool()> alive) {
  uint32_t index = NewNode(true, std::move(alive));
  return {index, At(index)->generation};
}

bool TweenRunner::Append(TweenId seq, TweenId tween) {
  Node* s = Get(seq);
  Node* t = Get(tween);
  if (!s || !t || !s->sequence || s->everStarted || t->everStarted || t->parent != kNoParent || seq == tween)
    return false;
  for (uint32_t p = s->parent; p != kNoParent; p = At(p)->parent)
    if (p == tween.index) return false;  // would nest a sequence inside itself
  t->parent = seq.index;
  Node::Item item;
  item.kind = Node::Item::Kind::Child;
  item.child = tween.index;
  s->items.push_back(std::move(item));
  return true;
}

bool TweenRunner::AppendInterval(TweenId seq, float seconds) {
  Node* s = Get(seq);
  if (!s || !s->sequence || s->everStarted) return false;
  Node::Item item;
  item.kind = Node::Item::Kind::Interval;
  item.seconds = seconds > 0 ? seconds : 0;
  s->items.push_back(std::move(item));
  return true;
}

bool TweenRunner::AppendCallback(TweenId seq, Action fn) {
  Node* s = Get(seq);
  if (!s || !s->sequence || s->everStarted) return false;
  Node::Item item;
  item.kind = Node::Item::Kind::Callback;
  item.fn = std::move(fn);
  s->items.push_back(std::move(item));
  return true;
}

void TweenRunner::SetEase(TweenId id, Ease ease) {
  if (Node* n = Get(id)) n->ease = ease;
}
void TweenRunner::SetDelay(TweenId id, float seconds) {
  if (Node* n = Get(id)) n->delay = seconds > 0 ? seconds : 0;
}
void TweenRunner::SetLoops(TweenId id, int loops) {
  if (Node* n = Get(id)) n->loops = loops;
}
void TweenRunner::OnStart(TweenId id, Action fn) {
  if (Node* n = Get(id)) n->onStart = std::move(fn);
}
void TweenRunner::OnComplete(TweenId id, Action fn) {
  if (Node* n = Get(id)) n->onComplete = std::move(fn);
}

bool TweenRunner::Stopped(const Node* n) const {
  for (;;) {
    if (n->dead || n->retired) return true;
    if (n->parent == kNoParent) return false;
    n = At(n->parent);
  }
}

int TweenRunner::LoopCount(const Node* n) const {
  if (n->loops < 0) return n->parent == kNoParent ? -1 : 1;
  return n->loops == 0 ? 1 : n->loops;
}

bool TweenRunner::LastCycle(const Node* n) const {
  int count = LoopCount(n);
  return n->forceFinish || (count >= 0 && n->cyclesDone >= count);
}

float TweenRunner::CycleSpan(const Node* n) const {
  if (!n->sequence) return n->duration;
  float span = 0;
  for (const Node::Item& item : n->items) {
    if (item.kind == Node::Item::Kind::Interval) span += item.seconds;
    else if (item.kind == Node::Item::Kind::Child) span += Span(At(item.child));
  }
  return span;
}

float TweenRunner::Span(const Node* n) const {
  int count = LoopCount(n);
  return count < 0 ? kForever : n->delay + count * CycleSpan(n);
}

// Advances one tween by dt. Running: all of dt was used. Finished: the tween's run ended and dt
// holds what is left. Stopped: a callback killed it or a sequence holding it; nothing may touch it.
TweenRunner::Result TweenRunner::Advance(uint32_t index, float& dt) {
  Node* n = At(index);
  if (n->parent != kNoParent && !n->dead && n->alive && !n->alive()) n->dead = true;
  if (n->dead) {
    // A silenced member of a sequence lets its remaining slot pass as plain time.
    float need = std::max(0.0f, Span(n) - n->runElapsed);
    if (dt < need) {
      n->runElapsed += dt;
      dt = 0;
      return Result::Running;
    }
    dt -= need;
    n->runElapsed += need;
    return Result::Finished;
  }
  if (n->waited < n->delay) {
    float need = n->delay - n->waited;
    if (dt < need) {
      n->waited += dt;
      n->runElapsed += dt;
      dt = 0;
      return Result::Running;
    }
    dt -= need;
    n->waited = n->delay;
    n->runElapsed += need;
  }
  return n->sequence ? AdvanceSequence(n, dt) : AdvanceMove(n, dt);
}

TweenRunner::Result TweenRunner::AdvanceMove(Node* n, float& dt) {
  auto put = [&](Vec3 v) {
    if (n->set) n->set(v);
    return !Stopped(n);
  };
  for (;;) {
    if (!n->cycleStarted) {
      n->cycleStarted = true;
      n->from = n->get ? n->get() : n->to;
      if (Stopped(n)) return Result::Stopped;
      if (!n->everStarted) {
        n->everStarted = true;
        if (n->onStart) {
          auto fn = n->onStart;  // the callback may replace or drop the stored one
          fn();
          if (Stopped(n)) return Result::Stopped;
        }
      }
    }
    float need = n->duration - n->time;
    if (dt < need) {
      n->time += dt;
      n->runElapsed += dt;
      dt = 0;
      return put(Lerp(n->from, n->to, Evaluate(n->ease, n->time / n->duration))) ? Result::Running
                                                                                  : Result::Stopped;
    }
    dt -= need;
    n->runElapsed += need;
    n->time = n->duration;
    if (!put(n->to)) return Result::Stopped;
    ++n->cyclesDone;
    if (!LastCycle(n)) {
      if (!put(n->from)) return Result::Stopped;
      n->time = 0;
      n->cycleStarted = false;
      if (n->duration <= 0) {  // an endless zero-length move restarts once per step, not forever
        dt = 0;
        return Result::Running;
      }
      continue;
    }
    if (n->onComplete) {
      auto fn = n->onComplete;
      fn();
      if (Stopped(n)) return Result::Stopped;
    }
    return Result::Finished;
  }
}

TweenRunner::Result TweenRunner::AdvanceSequence(Node* n, float& dt) {
  for (;;) {
    if (!n->cycleStarted) {
      n->cycleStarted = true;
      if (!n->everStarted) {
        n->everStarted = true;
        if (n->onStart) {
          auto fn = n->onStart;
          fn();
          if (Stopped(n)) return Result::Stopped;
        }
      }
    }
    if (n->cursor >= n->items.size()) {
      ++n->cyclesDone;
      if (!LastCycle(n)) {
        Rewind(n);
        if (Stopped(n)) return Result::Stopped;
        n->cursor = 0;
        n->cycleStarted = false;
        if (CycleSpan(n) <= 0) {  // an endless instant sequence runs once per step, not forever
          dt = 0;
          return Result::Running;
        }
        continue;
      }
      if (n->onComplete) {
        auto fn = n->onComplete;
        fn();
        if (Stopped(n)) return Result::Stopped;
      }
      return Result::Finished;
    }

    // Items are re-read by index each turn: callbacks may grow _nodes, never this sequence.
    const size_t cursor = n->cursor;
    switch (n->items[cursor].kind) {
      case Node::Item::Kind::Interval: {
        float need = n->items[cursor].seconds - n->time;
        if (dt < need) {
          n->time += dt;
          n->runElapsed += dt;
          dt = 0;
          return Result::Running;
        }
        dt -= need;
        n->runElapsed += need;
        n->time = 0;
        n->cursor = cursor + 1;
        break;
      }
      case Node::Item::Kind::Callback: {
        n->cursor = cursor + 1;
        if (n->items[cursor].fn) {
          auto fn = n->items[cursor].fn;
          fn();
          if (Stopped(n)) return Result::Stopped;
        }
        break;
      }
      case Node::Item::Kind::Child: {
        uint32_t child = n->items[cursor].child;
        Node* c = At(child);
        float before = c->runElapsed;
        Result r = Advance(child, dt);
        n->runElapsed += c->runElapsed - before;
        if (Stopped(n)) return Result::Stopped;
        if (r == Result::Running) return Result::Running;
        if (r == Result::Finished) n->cursor = cursor + 1;
        // Stopped: the member itself was killed; the next turn lets its slot pass.
        break;
      }
    }
  }
}

void TweenRunner::Rewind(Node* n) {
  if (n->sequence) {
    for (size_t i = n->items.size(); i-- > 0;) {
      if (n->items[i].kind != Node::Item::Kind::Child) continue;
      Node* c = At(n->items[i].child);
      Rewind(c);
      c->waited = 0;
      c->time = 0;
      c->cursor = 0;
      c->cyclesDone = 0;
      c->cycleStarted = false;
      c->runElapsed = 0;
    }
  } else if (!n->dead && (n->cycleStarted || n->cyclesDone > 0) && n->set) {
    if (n->alive && !n->alive()) n->dead = true;
    else n->set(n->from);
  }
}

void TweenRunner::Kill(TweenId id, bool complete) {
  Node* n = Get(id);
  if (!n) return;
  ++_busy;
  // A new generation first, so that callbacks run by the completion see the id as gone and a
  // second Kill of it does nothing.
  if (++n->generation == 0) n->generation = 1;
  if (complete) {
    n->forceFinish = true;
    float dt = kForever;
    Advance(id.index, dt);
  }
  n->dead = true;
  if (n->parent == kNoParent) Retire(id.index);
  if (--_busy == 0) Flush();
}

void TweenRunner::Retire(uint32_t index) {
  Node* n = At(index);
  if (n->retired) return;
  n->retired = true;
  if (++n->generation == 0) n->generation = 1;
  _pendingRelease.push_back(index);
}

void TweenRunner::Release(uint32_t index, std::vector<uint32_t>& freed) {
  Node* n = At(index);
  if (!n->inUse) return;
  std::vector<Node::Item> items = std::move(n->items);
  uint32_t generation = n->generation + 1;
  // Moving the node's callables out before destroying them keeps the node consistent if a
  // captured object's destructor calls back into the runner.
  Node old = std::move(*n);
  *n = Node{};
  n->generation = generation == 0 ? 1 : generation;
  freed.push_back(index);
  for (const Node::Item& item : items)
    if (item.kind == Node::Item::Kind::Child) Release(item.child, freed);
}

void TweenRunner::Flush() {
  ++_busy;
  // Kept lists, so a flush reuses their storage: a release may retire more slots (a
  // captured object's destructor calling back), which land in _pendingRelease while
  // _releasing is walked. No flush runs inside another (_busy stays above 0 here).
  std::vector<uint32_t>& freed = _freed;
  freed.clear();
  while (!_pendingRelease.empty()) {
    _releasing.swap(_pendingRelease);
    for (uint32_t index : _releasing) Release(index, freed);
    _releasing.clear();
  }
  _running.erase(std::remove_if(_running.begin(), _running.end(),
                                [&](uint32_t i) {
                                  const Node* n = At(i);
                                  return !n->inUse || n->retired || n->parent != kNoParent;
                                }),
                 _running.end());
  // Slots become reusable only now, so no stale entry in _running can name a reused slot.
  _free.insert(_free.end(), freed.begin(), freed.end());
  --_busy;
}

void TweenRunner::Step(float dt) {
  if (!(dt > 0)) dt = 0;
  ++_busy;
  const size_t count = _running.size();  // tweens created from here on wait for the next Step
  for (size_t i = 0; i < count; ++i) {
    uint32_t index = _running[i];
    Node* n = At(index);
    if (!n->inUse || n->retired || n->parent != kNoParent) continue;
    if (!n->dead && n->alive && !n->alive()) n->dead = true;
    if (n->dead) {
      Retire(index);
      continue;
    }
    float left = dt;
    Result r = Advance(index, left);
    if (r != Result::Running || n->dead) Retire(index);
  }
  if (--_busy == 0) Flush();
}

size_t TweenRunner::ActiveCount() const {
  size_t count = 0;
  for (uint32_t i : _running) {
    const Node* n = At(i);
    if (n->inUse && !n->retired && !n->dead && n->parent == kNoParent) ++count;
  }
  return count;
}

}  // namespace gg
