// Keeps the editor's grid as large as the screen allows. On a tall screen the size, name and
// palette sections stand above the grid, all in one column; on a screen wider than high the
// sections keep the left and the grid takes the whole rest of the screen to their right
// (between the title and the help lines). Whenever the grid's box changes size, its cells are
// fitted to it again.
#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

class MapGenerate;
class RectTransform;

class EditorScreenLayout : public ComponentT<EditorScreenLayout> {
 public:
  // Canvas units: the bottom band the help, notice and solvability lines take, the banner's
  // band included, and the grid section's height on a tall screen (it starts 804 below the
  // top of a 1920 high canvas and ends at that band).
  static constexpr float kLinesHeight = 330;
  static constexpr float kTallBoardHeight = 1920 - 804 - kLinesHeight;

  Ref<RectTransform> board;  // the grid's section; its child `grid` holds the cells
  Ref<RectTransform> grid;
  Ref<MapGenerate> editor;

  void LateUpdate() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  int wide_ = -1;
  Vec2 fittedTo_;
};

}  // namespace gg
