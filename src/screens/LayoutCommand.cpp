// The layout report.
#include "screens/LayoutCommand.h"

#include <algorithm>
#include <string>

#include "aids/TutorialManager.h"
#include "board/BoardScreenRect.h"
#include "board/GridManager.h"
#include "frame/ScreenControls.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ScriptRunner.h"
#include "platform/Trace.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UISystem.h"
#include "screens/MenuManager.h"

namespace gg {

namespace {

// The end panel and what comes over it do not count as covering the board.
constexpr int kOverBoardCanvases = 10;

Trace::Event Box(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// The root counts as within itself, and a null object is within nothing.
bool Within(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// Drawing rank of every live interface object: canvases back to front, each tree in order.
struct DrawRanks {
  std::vector<std::pair<const GameObject*, int>> ranks;
  // A parent is ranked before its children and an earlier sibling's whole tree before the next
  // one. The counter is shared across calls: if the first canvas uses ranks 0 to 3, the next
  // starts at 4. Inactive trees get no rank.
  void Walk(const GameObject* o, int& n) {
    if (!o->activeInHierarchy()) return;
    ranks.push_back({o, n++});
    for (GameObject* c : o->children()) Walk(c, n);
  }
  // An object without a rank answers -1, which is never greater than another rank, so it is never
  // reported as drawn above something.
  int Of(const GameObject* o) const {
    for (auto& [obj, rank] : ranks)
      if (obj == o) return rank;
    return -1;
  }
};

// Refuses with a message and emits nothing when given arguments or when no interface exists;
// `error` must not be null. Otherwise it emits one "layout" event whose board, panel and info
// parts stay null when they are not on screen.
bool Layout(ScriptRunner& r, const ScriptRunner::Args& a, std::string* error) {
  if (!a.empty()) return (*error = "takes no arguments", false);
  Engine& e = r.engine();
  UISystem* ui = UISystem::Find(e);
  if (!ui) return (*error = "the interface is not running", false);
  std::vector<ScreenControl> controls = LiveControls(e);

  Trace::Event list = Trace::Event::array();
  for (const ScreenControl& c : controls) {
    // Stays null when all five sample points, the centre and four quarter points, hit the control
    // or one of its descendants. For a control at x 100 and 200 wide the points lie at x 150, 200
    // and 250. The first point that misses names what was hit instead and ends the search.
    Trace::Event covered = nullptr;
    const Rect& b = c.rect;
    for (Vec2 f : {Vec2{0.5f, 0.5f}, Vec2{0.25f, 0.25f}, Vec2{0.75f, 0.25f}, Vec2{0.25f, 0.75f}, Vec2{0.75f, 0.75f}}) {
      GameObject* hit = ui->Raycast({b.x + b.width * f.x, b.y + b.height * f.y});
      if (!hit || !Within(hit, c.object)) {
        covered = hit ? hit->name() : std::string("nothing");
        break;
      }
    }
    list.push_back({{"name", c.object->name()}, {"rect", Box(b)}, {"covered", covered}});
  }

  // Collects the controls that overlap the box from canvases strictly below the given order, so
  // controls on a canvas of that same order are left out.
  auto overlapping = [&](const Rect& box, int belowOrder, Trace::Event& out) {
    for (const ScreenControl& c : controls)
      if (c.canvasOrder < belowOrder && Overlaps(c.rect, box)) out.push_back(c.object->name());
  };

  Trace::Event board = nullptr;
  // Declared outside the block because the lesson panel's check below needs it too; it is
  // meaningful only once `board` has become an object.
  Rect boardRect;
  GridManager* grid = GridManager::Instance();
  Camera* cam = e.mainCamera();
  MenuManager* menu = MenuManager::Instance();
  GameObject* boardPanel = menu ? menu->_boardPanel.get() : nullptr;
  if (grid && cam && grid->width() > 0 && boardPanel && boardPanel->activeInHierarchy()) {
    boardRect = BoardScreenRect(*grid, *cam);
    Trace::Event under = Trace::Event::array();
    overlapping(boardRect, kOverBoardCanvases, under);
    board = {{"rect", Box(boardRect)}, {"under", under}};
  }

  Trace::Event panel = nullptr;
  TutorialManager* tut = TutorialManager::Instance();
  if (tut && tut->isShowNoti()) {
    Text* t = tut->textDescription.get();
    GameObject* p = t ? t->gameObject()->parent() : nullptr;
    auto* box = p ? p->GetComponent<RectTransform>() : nullptr;
    auto* textBox = t ? t->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = p ? p->GetComponentInParent<Canvas>() : nullptr;
    if (box && textBox && canvas) {
      const Rect pr = box->GetFullScreenRect();
      const Vec2 size = textBox->size();
      // The fit is judged at the size the text is really drawn in after shrinking, so the lines
      // are measured with this font size.
      const int font = t->FittedFontSize(size);
      bool fits = true;
      std::vector<std::string> lines = t->Lines(size);
      for (const std::string& l : lines) fits = fits && TextMetrics::Width(l, float(font), t->bold) <= size.x + 0.5f;
      // Both checks allow half a unit for rounding: three lines of height 40 make 120 and still
      // fit a box 119.6 high.
      fits = fits && float(lines.size()) * TextMetrics::LineHeight(float(font)) <= size.y + 0.5f;
      Trace::Event under = Trace::Event::array();
      if (board.is_object() && Overlaps(boardRect, pr)) under.push_back("board");
      overlapping(pr, canvas->sortingOrder, under);
      panel = {{"rect", Box(pr)}, {"text", t->text}, {"fontSize", font}, {"fits", fits}, {"under", under}};
    }
  }

  Trace::Event info = nullptr;
  Image* heroInfo = menu ? menu->heroInfo.get() : nullptr;
  if (heroInfo && heroInfo->gameObject()->activeInHierarchy()) {
    DrawRanks ranks;
    int n = 0;
    for (Canvas* c : ui->canvases()) ranks.Walk(c->gameObject(), n);
    // Ranks are compared here rather than canvas orders, so a control on the panel's own canvas
    // that is drawn after it is found as well.
    const int infoRank = ranks.Of(heroInfo->gameObject());
    const Rect ir = heroInfo->GetComponent<RectTransform>()->GetFullScreenRect();
    Trace::Event above = Trace::Event::array();
    // A control counts when it is drawn later than the panel and overlaps it; the panel's own
    // descendants are also drawn later, so they are excluded.
    for (const ScreenControl& c : controls)
      if (ranks.Of(c.object) > infoRank && Overlaps(c.rect, ir) && !Within(c.object, heroInfo->gameObject()))
        above.push_back(c.object->name());
    info = {{"rect", Box(ir)}, {"above", above}};
  }

  // All five keys are written each time, with null for an absent part, so a reader of the trace
  // can tell "not shown" from "shown with nothing overlapping", which gives an empty list.
  e.trace().Emit("layout", {{"screen", {e.screenWidth(), e.screenHeight()}},
                            {"controls", list},
                            {"board", board},
                            {"panel", panel},
                            {"info", info}});
  return true;
}

}  // namespace

void RegisterLayoutCommand(ScriptRunner& runner) { runner.Register("layout", Layout); }

}  // namespace gg
