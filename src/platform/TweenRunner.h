// Time-based tweens driven by game time: moves of a Vec3 value (a transform's position, usually)
// with easing, sequences of moves, pauses and callbacks, loops, and start/complete callbacks.
//
// Rules:
// - A move reads its start value through `get` when it starts (after its delay, or when the play
//   head of its sequence reaches it), then writes eased values through `set`, ending exactly on
//   `to`. A zero-length move jumps to `to` when it starts.
// - Loops restart: at the end of a cycle the tween is rewound (every move that ran is set back to
//   its start value, latest first, so a sequence visibly begins again from where it began) and the
//   next cycle re-reads the start values as it reaches each move. A delay is waited once, before
//   the first cycle; inside a sequence a member's delay is part of its slot and replays with it.
//   loops: 1 (default; 0 counts as 1), n cycles, or -1 endlessly (inside a sequence: once).
// - OnStart fires once, the first time a tween starts. OnComplete fires when the last cycle ends
//   (never for endless loops) and, for a member of a sequence, each time the sequence passes its
//   end. Appending a callback item fires it when the play head reaches it, every cycle.
// - `alive` is asked before every step of the tween; once it answers false the tween is dropped
//   without further get/set/callbacks. A member of a sequence whose `alive` fails goes quiet but
//   keeps its slot in the timeline.
// - Tweens created during Step start advancing at the next Step. Callbacks may create, change and
//   kill tweens, the running one included.
// - Kill(id) stops at once: values stay where they are, no callbacks. Kill(id, true) first runs
//   the tween to the end of its current cycle (values, callback items, OnComplete) and then stops.
//   Killing a member of a sequence silences it; Kill(member, true) jumps it to its end.
// - Ids carry a generation: once a tween has ended or been killed its id reads inactive, and a
//   reused slot gets a new generation. {0,0} never names a tween.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Action.h"
#include "platform/Math.h"

namespace gg {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InQuart, OutQuart, InOutSine, InSine, OutSine, OutBack };

// Eased progress for t in [0, 1] (clamped); 0 maps to 0 and 1 to 1 exactly.
float Evaluate(Ease e, float t);

struct TweenId {
  uint32_t index = 0, generation = 0;
  bool operator==(const TweenId&) const = default;
};

class TweenRunner {
 public:
  TweenRunner();
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  TweenId Move(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration,
               std::function<bool()> alive = {});
  TweenId Sequence(std::function<bool()> alive = {});  // empty sequence

  // Building a sequence; each returns false and changes nothing when the sequence is not active
  // or has already started. Append also needs `tween` active, free-running and not yet started;
  // it then stops running on its own and becomes the sequence's next item.
  bool Append(TweenId seq, TweenId tween);
  bool AppendInterval(TweenId seq, float seconds);
  bool AppendCallback(TweenId seq, Action fn);

  // Settings; ignored for inactive ids. Ease applies to moves (default OutQuad).
  void SetEase(TweenId id, Ease ease);
  void SetDelay(TweenId id, float seconds);
  void SetLoops(TweenId id, int loops);
  void OnStart(TweenId id, Action fn);
  void OnComplete(TweenId id, Action fn);

  void Kill(TweenId id, bool complete = false);
  bool IsActive(TweenId id) const;

  // Advances every free-running tween by dt seconds of game time, in creation order.
  void Step(float dt);
  // Free-running tweens still active (members of sequences are counted by their sequence).
  size_t ActiveCount() const;

 private:
  struct Node;
  enum class Result { Running, Finished, Stopped };

  uint32_t NewNode(bool sequence, std::function<bool()> alive);
  Node* Get(TweenId id) const;  // null unless active
  Node* At(uint32_t index) const { return _nodes[index].get(); }
  bool Stopped(const Node* n) const;
  int LoopCount(const Node* n) const;  // -1 endless
  bool LastCycle(const Node* n) const;
  float CycleSpan(const Node* n) const;
  float Span(const Node* n) const;
  Result Advance(uint32_t index, float& dt);
  Result AdvanceMove(Node* n, float& dt);
  Result AdvanceSequence(Node* n, float& dt);
  void Rewind(Node* n);
  void Retire(uint32_t index);
  void Release(uint32_t index, std::vector<uint32_t>& freed);
  void Flush();

  std::vector<std::unique_ptr<Node>> _nodes;  // never shrinks, so Node pointers stay valid
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _running;             // free-running tweens in creation order
  std::vector<uint32_t> _pendingRelease;
  std::vector<uint32_t> _releasing, _freed;  // lent to Flush
  int _busy = 0;  // > 0 while tweens are being advanced; slots are released when it drops to 0
};

}  // namespace gg
