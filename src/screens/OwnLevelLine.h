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
class PlayContext;
class Text;
struct UIPlace;

class OwnLevelLine : public ComponentT<OwnLevelLine> {
 public:
  static constexpr const char* kText = "Playing your own level";
  // The board's line while it plays the level of a link, which Clear puts away.
  static constexpr const char* kLinkText = "Playing a level from a link";

  ObjRef content;           // the text and the Clear button; shown while the line applies
  Ref<Text> words;          // the line's text
  bool onBoard = false;     // the board's line: shown while the board is the override, and
                            // clearing there also leaves the board for the menu

  // True while the line should show.
  bool Applies() const;
  // Removes the override, or on a linked board the link's level (and, on the board, goes
  // back to the menu to choose a stage).
  void Clear();

  void Update() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  // The play context when the board plays a link's level (a link wins over "dataMap").
  PlayContext* LinkedBoard() const;
};

// The line as a child of `parent` (the start menu or the board's controls), placed at
// `place`; its button is named "clear".
OwnLevelLine* BuildOwnLevelLine(Engine& engine, GameObject* parent, bool onBoard, const UIPlace& place);

}  // namespace gg
