// Grid and row layouts, content size fitting and immediate rebuilds.
#include <gtest/gtest.h>

#include "UITestFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace gg {
namespace {

// Builds small containers on a canvas, lays them out and compares the resulting boxes with sums
// worked out by hand. Groups place the children, a fitter may then resize the container to its
// content, and a layout element can take a child out or give it flexible room. Most tests force a
// rebuild to see the result at once; one steps a frame instead to check the canvas's own pass.
// Boxes are compared relative to the container's top-left corner, so its place on screen does not
// matter.
struct LayoutGroupTest : UITestFixture {
  GameObject* canvas = nullptr;
  void SetUp() override {
    UITestFixture::SetUp();
    canvas = MakeCanvas(engine, "UI");
  }
  // Children's boxes relative to the container's top-left corner, y growing downward.
  static Rect FromTopLeft(RectTransform* container, RectTransform* child) {
    Rect c = container->GetScreenRect(), r = child->GetScreenRect();
    // Screen y grows upward, so the distance from the top is the difference of the upper edges: in
    // a container from 0 to 200, a child from 25 to 175 gets y 25.
    return {r.x - c.x, c.yMax() - r.yMax(), r.width, r.height};
  }
  // The tolerance is for boxes that depend on measured text, whose sums need not come out exact.
  static void ExpectNear(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.width, want.width, 1e-3f);
    EXPECT_NEAR(got.height, want.height, 1e-3f);
  }
};

TEST_F(LayoutGroupTest, GridFillsRowsOfFourAndGrowsTheContainerOnRebuild) {
  RectTransform* page = MakeRect(canvas, "page", UIPlace::TopBand(100));
  auto* grid = page->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {240, 400};
  grid->spacing = {20, 20};
  grid->padding = {10, 10, 30, 30};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->childAlignment = TextAnchor::UpperCenter;
  // The height of 100 given above is only a start; the fitter replaces it with what the rows need.
  page->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;

  std::vector<RectTransform*> cells;
  // The 50 by 50 size is meant to be overwritten, as the grid gives its children the cell size.
  for (int i = 0; i < 6; ++i) cells.push_back(MakeRect(page->gameObject(), "cell" + std::to_string(i), UIPlace::Center({50, 50})));
  LayoutRebuilder::ForceRebuildLayoutImmediate(page);
  // Four cells of 240 and three gaps of 20 make 1020 of the 1060 inside the padding,
  // centred: 20 to spare on each side after the left padding of 10.
  EXPECT_EQ(FromTopLeft(page, cells[0]), (Rect{30, 30, 240, 400}));
  // Columns step by 240 + 20 = 260, so the fourth cell starts at 30 + 780 = 810.
  EXPECT_EQ(FromTopLeft(page, cells[3]), (Rect{30 + 3 * 260, 30, 240, 400}));
  // Index 4 wraps to the second row, one cell and one gap lower: 30 + 400 + 20 = 450.
  EXPECT_EQ(FromTopLeft(page, cells[4]), (Rect{30, 30 + 420, 240, 400}));
  // Two rows need 30 + 800 + 20 + 30 = 880, including the padding above and below.
  EXPECT_FLOAT_EQ(page->size().y, 30 + 2 * 400 + 20 + 30);

  // Inactive children leave no hole; new children are placed right away on a rebuild.
  cells[1]->gameObject()->SetActive(false);
  // With cell 1 inactive, adding three leaves eight active cells, exactly two full rows. Cell 2
  // moves up to the second column, cell 8 takes the last place, and the height stays at 880.
  for (int i = 6; i < 9; ++i) cells.push_back(MakeRect(page->gameObject(), "cell" + std::to_string(i), UIPlace::Center({50, 50})));
  LayoutRebuilder::ForceRebuildLayoutImmediate(page);
  EXPECT_EQ(FromTopLeft(page, cells[2]), (Rect{30 + 260, 30, 240, 400}));
  EXPECT_EQ(FromTopLeft(page, cells[8]), (Rect{30 + 3 * 260, 30 + 420, 240, 400}));
  EXPECT_FLOAT_EQ(page->size().y, 30 + 2 * 400 + 20 + 30);
  // A ninth active cell opens a third row, and the height becomes 30 + 1200 + 40 + 30 = 1300.
  MakeRect(page->gameObject(), "cell9", UIPlace::Center({50, 50}));
  LayoutRebuilder::ForceRebuildLayoutImmediate(page);
  EXPECT_FLOAT_EQ(page->size().y, 30 + 3 * 400 + 2 * 20 + 30);
}

TEST_F(LayoutGroupTest, CanvasLayoutOverridesManualMovesByTheNextFrame) {
  RectTransform* page = MakeRect(canvas, "page", UIPlace::Center({500, 500}));
  auto* grid = page->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  RectTransform* a = MakeRect(page->gameObject(), "a", UIPlace::Center({10, 10}));
  Step();
  EXPECT_EQ(FromTopLeft(page, a), (Rect{0, 0, 100, 100}));
  // This moves the child off its cell through the Transform alone; the group still owns the
  // position, and the frame's layout puts it back.
  a->transform()->SetLocalPosition({0, 0, 0});
  Step();
  EXPECT_EQ(FromTopLeft(page, a), (Rect{0, 0, 100, 100}));
}

TEST_F(LayoutGroupTest, RowSpacesFixedSizeChildrenAndFitsItsWidth) {
  RectTransform* bar = MakeRect(canvas, "bar", UIPlace::At({0, 0}, {100, 200}).WithPivot({0, 0.5f}));
  auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 15;
  row->padding = {20, 20, 0, 0};
  row->childAlignment = TextAnchor::MiddleLeft;
  auto* fit = bar->gameObject()->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform* a = MakeRect(bar->gameObject(), "a", UIPlace::Center({150, 150}));
  RectTransform* b = MakeRect(bar->gameObject(), "b", UIPlace::Center({150, 100}));
  RectTransform* skip = MakeRect(bar->gameObject(), "skip", UIPlace::Center({400, 100}));
  skip->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  LayoutRebuilder::ForceRebuildLayoutImmediate(bar);
  // The sum is 355: the ignored child adds neither its 400 nor a second gap.
  EXPECT_FLOAT_EQ(bar->size().x, 20 + 150 + 15 + 150 + 20);
  // Heights are kept and centred in the bar's 200: (200 - 150) / 2 = 25 here and (200 - 100) / 2 =
  // 50 for the next child.
  EXPECT_EQ(FromTopLeft(bar, a), (Rect{20, 25, 150, 150}));
  EXPECT_EQ(FromTopLeft(bar, b), (Rect{185, 50, 150, 100}));

  // Wider than needed: force-expanded children share the room (50 each) but keep their
  // size, sitting at the left of their share.
  fit->horizontalFit = ContentSizeFitter::FitMode::Unconstrained;
  bar->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 455);
  LayoutRebuilder::ForceRebuildLayoutImmediate(bar);
  EXPECT_EQ(FromTopLeft(bar, a), (Rect{20, 25, 150, 150}));
  // The 100 to spare makes each share 150 + 50 = 200, so the second child starts at 20 + 200 + 15
  // = 235.
  EXPECT_EQ(FromTopLeft(bar, b), (Rect{20 + 200 + 15, 50, 150, 100}));
}

TEST_F(LayoutGroupTest, ColumnControllingSizesUsesPreferredSizesAndFlexibleRoom) {
  RectTransform* list = MakeRect(canvas, "list", UIPlace::At({0, 1}, {300, 600}));
  auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->childControlWidth = column->childControlHeight = true;
  // Without forced expansion, spare height goes only to children that ask for it, here the filler.
  column->childForceExpandHeight = false;
  column->spacing = 10;
  Text* label = MakeText(list->gameObject(), "label", "Stage 1", 40);
  RectTransform* filler = MakeRect(list->gameObject(), "filler");
  auto* grow = filler->gameObject()->AddComponent<LayoutElement>();
  grow->preferredHeight = 100;
  // The filler starts from its preferred 100 and, as the only flexible child, takes all the height
  // left over.
  grow->flexibleHeight = 1;
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  // The label's height depends on the font, so it is measured. If it were 50, the filler would
  // start at 60 and be 540 tall.
  const float labelHeight = label->PreferredSize().y;
  ExpectNear(FromTopLeft(list, label->rectTransform()), {0, 0, 300, labelHeight});
  ExpectNear(FromTopLeft(list, filler), {0, labelHeight + 10, 300, 600 - labelHeight - 10});
}

}  // namespace
}  // namespace gg
