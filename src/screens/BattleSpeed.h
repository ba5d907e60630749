// How fast a battle plays: the speed button (1x, 2x, 4x, in turn), shown in Hint's place
// while the heroes act, and Shift held down, which plays at the fastest speed while held.
// A faster battle runs more whole game steps in each frame (Engine::SetStepsPerFrame), so
// every step, and with it the outcome, every strike and every event, is the same as at 1x;
// only wall-clock time is shorter. Outside a battle the game runs at one step a frame.
// The chosen speed stays for the rest of the run.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class Button;
class RectTransform;
class Text;

class BattleSpeed : public ComponentT<BattleSpeed> {
 public:
  static constexpr int kSpeeds[] = {1, 2, 4};

  Ref<Button> button;        // named "speed"
  Ref<Text> label;           // "1x", "2x", "4x": the speed playing now
  Ref<RectTransform> place;  // the control whose place the button takes (Hint)

  int chosen() const { return kSpeeds[_index]; }
  // The next speed in turn.
  void Cycle();

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  int _index = 0;
  int _shown = 0;
};

// The button on the board's controls, in the place of `hint`, with the component driving it.
BattleSpeed* BuildBattleSpeed(Engine& engine, GameObject* boardControls, RectTransform* hint);

}  // namespace gg
