// The editor's arrangement for tall and wide screens.
#include "editor/EditorScreenLayout.h"

#include "editor/MapGenerate.h"
#include "platform/RefRemapper.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"

namespace gg {

namespace {

// Canvas units: the sections' column is 1040 wide from 20 in; the title band ends 150 below
// the top; the help, notice and solvability lines take the bottom kLinesHeight.
constexpr float kColumnRight = 20 + 1040 + 20;
constexpr float kTop = 150, kBottom = EditorScreenLayout::kLinesHeight, kEdge = 20;
constexpr float kGridInset = 30;

}  // namespace

void EditorScreenLayout::RemapRefs(RefRemapper& m) {
  m(board);
  m(grid);
  m(editor);
}

void EditorScreenLayout::LateUpdate() {
  auto* screen = GetComponent<RectTransform>();
  RectTransform* b = board.get();
  RectTransform* g = grid.get();
  if (!screen || !b || !g) return;
  const Vec2 size = screen->size();
  const int wide = size.x > size.y ? 1 : 0;
  if (wide != wide_) {
    wide_ = wide;
    if (wide) {
      UIPlace::Fill({kColumnRight, kEdge, kTop, kBottom}).ApplyTo(*b);
      UIPlace::Fill({kGridInset, kGridInset, kGridInset, kGridInset}).ApplyTo(*g);
    } else {
      // Under the palette, the column's width, ending above the help lines.
      UIPlace::At({0, 1}, {1040, kTallBoardHeight}, {20, -804}).WithPivot({0, 1}).ApplyTo(*b);
      UIPlace::Center({980, kTallBoardHeight - 40}).ApplyTo(*g);
    }
  }
  const Vec2 box = g->size();
  if (box == fittedTo_) return;
  fittedTo_ = box;
  if (MapGenerate* m = editor.get(); m && m->width > 0 && m->height > 0) m->FitCells(m->width, m->height);
}

}  // namespace gg
