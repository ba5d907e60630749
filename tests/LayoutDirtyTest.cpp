// Canvases are laid out again only when their tree changed: steady frames lay nothing out,
// and after any change the next frame leaves every box and Transform exactly where a full
// layout would.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UITestFixture.h"
#include "platform/Engine.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"

namespace gg {
namespace {

// Where every box of a tree stands, read without syncing anything (GetScreenRect would bring
// a stale box up to date and hide a missed layout).
struct Place {
  std::string name;
  Vec3 position, scale;
  Vec2 size, anchored;
  bool operator==(const Place&) const = default;
};

void PrintTo(const Place& p, std::ostream* os) {
  *os << p.name << " at " << p.position.x << "," << p.position.y << " size " << p.size.x << "x" << p.size.y;
}

std::vector<Place> Snapshot(GameObject* root) {
  std::vector<Place> out;
  root->ForEachInTree([&](GameObject* o) {
    if (auto* rt = o->GetComponent<RectTransform>())
      out.push_back({o->name(), o->transform()->position(), o->transform()->lossyScale(), rt->sizeDelta(),
                     rt->anchoredPosition()});
  }, false);
  return out;
}

std::string Describe(const std::vector<Place>& places) {
  std::string s;
  for (const Place& p : places)
    s += p.name + " at " + std::to_string(p.position.x) + "," + std::to_string(p.position.y) + " size " +
         std::to_string(p.size.x) + "x" + std::to_string(p.size.y) + "\n";
  return s;
}

// A panel with a child in its corner, a row that hugs its children (one of them inactive), a
// label that hugs its text, and a second box to move things into, on a fresh engine, laid
// out and settled.
struct LayoutScene {
  Engine engine{UITestFixture::Config()};
  GameObject* canvas = nullptr;
  RectTransform *panel = nullptr, *corner = nullptr, *row = nullptr, *a = nullptr, *b = nullptr, *hidden = nullptr;
  RectTransform* other = nullptr;
  Text* label = nullptr;

  LayoutScene() {
    engine.scenes().AddToBuild("Main", [](Engine&) {});
    engine.scenes().LoadScene(0);
    Step();
    canvas = MakeCanvas(engine, "UI");
    panel = MakeRect(canvas, "panel", UIPlace::Center({400, 300}, {0, 400}));
    corner = MakeRect(panel->gameObject(), "corner", UIPlace::At({1, 1}, {50, 50}, {-30, -30}));
    row = MakeRect(canvas, "row", UIPlace::At({0, 0}, {100, 200}, {50, 100}).WithPivot({0, 0}));
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 20;
    group->childForceExpandWidth = false;
    row->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    a = MakeRect(row->gameObject(), "a", UIPlace::Center({120, 120}));
    a->gameObject()->AddComponent<LayoutElement>();
    b = MakeRect(row->gameObject(), "b", UIPlace::Center({80, 80}));
    hidden = MakeRect(row->gameObject(), "hidden", UIPlace::Center({60, 60}));
    hidden->gameObject()->SetActive(false);
    label = MakeText(canvas, "label", "Go", 40, UIPlace::At({0.5f, 0}, {10, 60}, {0, 700}));
    label->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    other = MakeRect(canvas, "other", UIPlace::At({1, 1}, {300, 300}, {-200, -200}));
    for (int i = 0; i < 3; ++i) Step();
  }
  void Step() { engine.Frame({}, 1.0f / 60); }
  UISystem& ui() { return *UISystem::Find(engine); }
};

TEST(LayoutDirty, SteadyFramesLayNothingOutAgain) {
  LayoutScene t;
  UISystem& ui = t.ui();
  const uint64_t passes = ui.layoutPasses(), changes = ui.layoutChanges();
  const std::vector<Place> before = Snapshot(t.canvas);
  for (int i = 0; i < 10; ++i) t.Step();
  EXPECT_EQ(ui.layoutPasses(), passes) << "nothing changed, nothing laid out";
  EXPECT_EQ(ui.layoutChanges(), changes);
  EXPECT_EQ(Snapshot(t.canvas), before);
  t.label->text = "Go";  // the same text: the label's fitter finds the same width
  t.Step();
  t.Step();
  EXPECT_EQ(ui.layoutPasses(), passes);
  // Growing in or shrinking away moves what shows, not the boxes.
  t.panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
  t.Step();
  EXPECT_EQ(ui.layoutPasses(), passes);
  EXPECT_GT(ui.layoutChanges(), changes) << "what reads screen rectangles looks again";
  t.b->SetSizeDelta({90, 80});
  t.Step();
  EXPECT_EQ(ui.layoutPasses(), passes + 1) << "a box's new size lays its canvas out in the same frame";
}

TEST(LayoutDirty, EveryKindOfChangeIsLaidOutByTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(LayoutScene&)> change;
    int frames = 1;             // a destruction takes effect at the end of its frame
    bool movesSomething = true;  // false: the layout puts back what the change moved
  };
  const Case cases[] = {
      {"a box's size (the child in its corner follows)", [](LayoutScene& t) { t.panel->SetSizeDelta({600, 500}); }},
      {"a box's anchors and place", [](LayoutScene& t) {
         t.panel->SetAnchors({0, 0}, {0, 0});
         t.panel->SetAnchoredPosition({300, 300});
       }},
      {"a label's text (it hugs its text)", [](LayoutScene& t) { t.label->text = "Go on, a longer line"; }},
      {"a label's font size", [](LayoutScene& t) { t.label->fontSize = 80; }},
      {"an element activated in a row", [](LayoutScene& t) { t.hidden->gameObject()->SetActive(true); }},
      {"an element deactivated in a row", [](LayoutScene& t) { t.a->gameObject()->SetActive(false); }},
      {"a child left out of the row's layout", [](LayoutScene& t) {
         t.a->GetComponent<LayoutElement>()->ignoreLayout = true;
       }},
      {"the row's padding", [](LayoutScene& t) {
         t.row->GetComponent<HorizontalLayoutGroup>()->padding = {30, 0, 10, 0};
       }},
      {"the row's spacing", [](LayoutScene& t) {
         t.row->GetComponent<HorizontalLayoutGroup>()->spacing = 50;
       }},
      {"the row's group disabled", [](LayoutScene& t) {
         t.row->GetComponent<HorizontalLayoutGroup>()->SetEnabled(false);
       }},
      {"an element made in the row", [](LayoutScene& t) { MakeRect(t.row->gameObject(), "new", UIPlace::Center({50, 50})); }},
      {"an element destroyed in the row", [](LayoutScene& t) { t.engine.Destroy(t.a->gameObject()); }, 2},
      {"an element moved to another box", [](LayoutScene& t) {
         t.b->transform()->SetParent(t.other->transform(), false);
       }},
      {"a Transform moved by hand in the row (the row puts it back)", [](LayoutScene& t) {
         t.b->transform()->SetLocalPosition({5, 5, 0});
       }, 1, false},
      {"a Transform moved by hand outside any group", [](LayoutScene& t) {
         t.panel->transform()->SetPosition({100, 100, 0});
       }},
      {"a box scaled (its children scale with it)", [](LayoutScene& t) {
         t.panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
       }},
      {"the screen's size", [](LayoutScene& t) { t.engine.SetScreenSize(540, 960); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutScene t;
    const std::vector<Place> before = Snapshot(t.canvas);
    c.change(t);
    for (int i = 0; i < c.frames; ++i) t.Step();
    const std::vector<Place> after = Snapshot(t.canvas);
    if (c.movesSomething) EXPECT_NE(after, before) << "the change moved nothing:\n" << Describe(after);
    else EXPECT_EQ(after, before) << Describe(after);
    LayoutRebuilder::ForceRebuildLayoutImmediate(t.canvas->GetComponent<RectTransform>());
    const std::vector<Place> full = Snapshot(t.canvas);
    EXPECT_EQ(after, full) << "after one frame:\n" << Describe(after) << "a full layout:\n" << Describe(full);
  }
}

}  // namespace
}  // namespace gg
