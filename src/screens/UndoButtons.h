// The undo and redo buttons of deployment: two small buttons in the board's button row, in the
// gap between Reset and Hint when Hint stands in the middle (portrait) and just right of Hint
// when it stands beside Reset (landscape), so the row keeps its height and the board its size.
// They show only while heroes are being deployed, and are usable only when there is a step to
// undo (or redo). A click does what the Z / Y keys do.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class BoardKeys;
class Button;
class Engine;
class GameObject;
class RectTransform;

class UndoButtons : public ComponentT<UndoButtons> {
 public:
  static constexpr float kSide = 96;  // each button is a square this many canvas units wide
  static constexpr float kGap = 8;    // between the two, and between them and Hint

  Ref<Button> undo, redo;    // named "undo" and "redo"
  Ref<RectTransform> place;  // Hint's box: the buttons sit beside it, wherever it is
  Ref<BoardKeys> keys;       // the undo the keys use

  void Update() override;
  void LateUpdate() override;
  void RemapRefs(RefRemapper& m) override;
};

// The two buttons on the board's controls beside `hint`, with the component driving them.
UndoButtons* BuildUndoButtons(Engine& engine, GameObject* boardControls, RectTransform* hint, BoardKeys* keys);

}  // namespace gg
