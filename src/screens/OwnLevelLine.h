// The line that tells a player the board is not the campaign's: while the stored override
// "dataMap" (the level editor's last level) is set, the start menu says "Playing your own
// level" beside a Clear button that removes the override; the board says the same while it
// is that level. The override is a designer's tool; this line keeps it from silently taking
// over every stage.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class Engine;
class GameObject;
struct UIPlace;

class OwnLevelLine : public ComponentT<OwnLevelLine> {
 public:
  static constexpr const char* kText = "Playing your own level";

  ObjRef content;           // the text and the Clear button; shown while the line applies
  bool onBoard = false;     // the board's line: shown while the board is the override, and
                            // clearing there also leaves the board for the menu

  // True while the line should show.
  bool Applies() const;
  // Removes the override (and, on the board, goes back to the menu to choose a stage).
  void Clear();

  void Update() override;
  void RemapRefs(RefRemapper& m) override;
};

// The line as a child of `parent` (the start menu or the board's controls), placed at
// `place`; its button is named "clear".
OwnLevelLine* BuildOwnLevelLine(Engine& engine, GameObject* parent, bool onBoard, const UIPlace& place);

}  // namespace gg
