// The layout report.
#include "runner/LayoutCommand.h"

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
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UISystem.h"
#include "editor/EditorSolveStatus.h"
#include "editor/MapGenerate.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/CanvasGroup.h"
#include "play/PlayContext.h"
#include "services/AdManager.h"
#include "services/NativeAdSlot.h"
#include "runner/CellMarksReport.h"
#include "screens/HeroBarGestures.h"
#include "screens/MenuManager.h"
#include "screens/RefusalNote.h"
#include "services/BannerRoom.h"

namespace gg {

namespace {

// The end panel and what comes over it do not count as covering the board.
constexpr int kLayoutOverBoardCanvases = 10;

// Rectangles are traced as [x, y, width, height], with x and y at the lower left corner.
Trace::Event Box(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

// Climbs from o through its parents. An object counts as within itself, and a null o gives false.
bool Within(const GameObject* o, const GameObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

// The box a label's lines fill inside its element (wrapped and sized as drawn), on screen.
Rect InkBox(Text& t) {
  auto* rt = t.GetComponent<RectTransform>();
  if (!rt) return {};
  const Rect box = rt->GetScreenRect();
  const Vec2 units = rt->size();
  // An element without area has no lines to place, and this also keeps the two divisions below
  // from dividing by zero.
  if (units.x <= 0 || units.y <= 0) return {};
  // Text is measured in layout units and reported in screen pixels: a box 200 pixels wide and 100
  // units across gives a scale of 2.
  const float sx = box.width / units.x, sy = box.height / units.y;
  const int font = t.FittedFontSize(units);
  float w = 0;
  std::vector<std::string> lines = t.Lines(units);
  // The widest line sets the width of the whole block.
  for (const std::string& l : lines) w = std::max(w, TextMetrics::Width(l, float(font), t.bold));
  const float h = float(lines.size()) * TextMetrics::LineHeight(float(font));
  float x = box.x;
  if (t.alignment == TextAlign::Center) x = box.center().x - w * sx * 0.5f;
  if (t.alignment == TextAlign::Right) x = box.xMax() - w * sx;
  return {x, box.center().y - h * sy * 0.5f, w * sx, h * sy};
}

// Live labels (with text to show) and the boxes they are seen in; clipped ones only where
// their scroll view shows them, `cut` when its edge runs through their lines.
struct ShownLabel {
  GameObject* object;
  Rect ink;
  bool cut = false;
};
// Walks the tree depth first and leaves out inactive branches. clip and clipped are passed by
// value, so a mask narrows the view of its own descendants and not that of its siblings.
void CollectLabels(GameObject* o, Rect clip, bool clipped, std::vector<ShownLabel>& out) {
  if (!o->activeInHierarchy()) return;
  auto* rt = o->GetComponent<RectTransform>();
  if (Text* t = o->GetComponent<Text>(); t && t->enabled() && !t->text.empty() && t->color.a > 0) {
    const Rect whole = InkBox(*t);
    // The separate flag is needed because an empty clip can mean either no mask so far or masks
    // that leave nothing visible.
    const Rect ink = clipped ? Rect::Intersect(whole, clip) : whole;
    // Half a pixel of slack absorbs rounding: a 100 pixel label showing 99.6 is whole, while one
    // showing 99.4 is cut.
    const bool cut = ink.width < whole.width - 0.5f || ink.height < whole.height - 0.5f;
    // A label scrolled wholly out of view has an empty box and is left out, so it is not reported
    // as cut.
    if (!ink.empty()) out.push_back({o, ink, cut});
  }
  // Done after the object's own text, so a mask clips its children but not a label on the same
  // object. Nested masks keep only the area they share.
  if (rt && o->GetComponent<Mask>()) {
    Rect box = rt->GetScreenRect();
    clip = clipped ? Rect::Intersect(clip, box) : box;
    clipped = true;
  }
  for (GameObject* c : o->children()) CollectLabels(c, clip, clipped, out);
}

// One pixel of slack on each side: on a screen 1280 wide, a right edge at 1281 passes and one at
// 1281.5 does not.
bool PastTheScreen(const Rect& r, float w, float h) {
  return r.xMin() < -1 || r.yMin() < -1 || r.xMax() > w + 1 || r.yMax() > h + 1;
}

// Drawing rank of every live interface object: canvases back to front, each tree in order.
struct DrawRanks {
  std::vector<std::pair<const GameObject*, int>> ranks;
  // Numbers a parent before its children and earlier siblings before later ones. n is shared
  // across the canvases by reference, so everything on a later canvas ranks above all of an
  // earlier one.
  void Walk(const GameObject* o, int& n) {
    if (!o->activeInHierarchy()) return;
    ranks.push_back({o, n++});
    for (GameObject* c : o->children()) Walk(c, n);
  }
  // Gives -1 for an object that was not live during the walk, which puts it below every ranked
  // one.
  int Of(const GameObject* o) const {
    for (auto& [obj, rank] : ranks)
      if (obj == o) return rank;
    return -1;
  }
};

// Takes a snapshot of the interface and emits it as one "layout" event. Parts the scene lacks stay
// null or empty; the command fails only when given arguments or when there is no UISystem.
bool Layout(ScriptRunner& r, const ScriptRunner::Args& a, std::string* error) {
  if (!a.empty()) return (*error = "takes no arguments", false);
  Engine& e = r.engine();
  UISystem* ui = UISystem::Find(e);
  if (!ui) return (*error = "the interface is not running", false);
  std::vector<ScreenControl> controls = LiveControls(e);
  std::vector<ShownLabel> labels;
  for (Canvas* c : ui->canvases()) CollectLabels(c->gameObject(), {}, false, labels);
  const float screenW = float(e.screenWidth()), screenH = float(e.screenHeight());

  DrawRanks drawn;
  int walked = 0;
  for (Canvas* c : ui->canvases()) drawn.Walk(c->gameObject(), walked);
  Trace::Event list = Trace::Event::array();
  Trace::Event offscreen = Trace::Event::array();
  for (const ScreenControl& c : controls) {
    // Controls with an EventTrigger are not reported as off screen, though they still appear in
    // the list of controls.
    if (PastTheScreen(c.rect, screenW, screenH) && !c.object->GetComponent<EventTrigger>())
      offscreen.push_back(c.object->name());
    // Only words drawn over the control hide part of it; those beneath it are hidden by it.
    Trace::Event over = Trace::Event::array();
    // A label counts only if it is not the control's own, overlaps it, and is drawn after it.
    for (const ShownLabel& l : labels)
      if (!Within(l.object, c.object) && Overlaps(l.ink, c.rect) && drawn.Of(l.object) > drawn.Of(c.object))
        over.push_back(l.object->name());
    Trace::Event covered = nullptr;
    const Rect& b = c.rect;
    // Probes the centre and four inner points: for a rect at (100, 100) sized 200 by 40 these are
    // (200, 120), (150, 110), (250, 110), (150, 130) and (250, 130). A hit on a child, such as the
    // button's own label, counts as the control. The first foreign hit names the cover and ends
    // the probing.
    for (Vec2 f : {Vec2{0.5f, 0.5f}, Vec2{0.25f, 0.25f}, Vec2{0.75f, 0.25f}, Vec2{0.25f, 0.75f}, Vec2{0.75f, 0.75f}}) {
      GameObject* hit = ui->Raycast({b.x + b.width * f.x, b.y + b.height * f.y});
      if (!hit || !Within(hit, c.object)) {
        covered = hit ? hit->name() : std::string("nothing");
        break;
      }
    }
    // The control's own words (a button's label), for what it reads; null for an icon alone.
    const Text* own = c.object->GetComponentInChildren<Text>();
    list.push_back({{"name", c.object->name()}, {"rect", Box(b)}, {"text", own ? Trace::Event(own->text) : Trace::Event(nullptr)},
                    {"covered", covered}, {"labels", over}});
  }
  Trace::Event cut = Trace::Event::array();
  // Labels join the controls in the offscreen list, so that list holds names of both kinds.
  for (const ShownLabel& l : labels) {
    if (PastTheScreen(l.ink, screenW, screenH)) offscreen.push_back(l.object->name());
    if (l.cut) cut.push_back(l.object->name());
  }

  // Lists the controls that lie under a box, meaning those on a canvas with a lower order.
  // Controls on the same canvas or a higher one are not reported.
  auto overlapping = [&](const Rect& box, int belowOrder, Trace::Event& out) {
    for (const ScreenControl& c : controls)
      if (c.canvasOrder < belowOrder && Overlaps(c.rect, box)) out.push_back(c.object->name());
  };

  Trace::Event board = nullptr;
  Trace::Event marks = Trace::Event::array(), units = Trace::Event::array();
  Rect boardRect;
  // A scene without a board (the editor's) reports none: asking is not an error here.
  PlayContext* play = e.FindObjectOfType<PlayContext>();
  GridManager* grid = play ? play->board.get() : nullptr;
  Camera* cam = e.mainCamera();
  MenuManager* menu = MenuManager::Instance();
  GameObject* boardPanel = menu ? menu->_boardPanel.get() : nullptr;
  // The width test also protects the division that gives the cell size. If anything is missing,
  // board stays null, the marks and units stay empty and boardRect is not used.
  if (grid && cam && grid->width() > 0 && boardPanel && boardPanel->activeInHierarchy()) {
    boardRect = BoardScreenRect(*grid, *cam);
    Trace::Event under = Trace::Event::array();
    overlapping(boardRect, kLayoutOverBoardCanvases, under);
    const float cell = boardRect.width / float(grid->width());
    // Cell 0,0 is at the top left, below the headroom that the board's rectangle includes. y is
    // the lower edge of the cell: with yMax 800, cells of 50 and a headroom of one cell it would
    // be 800 - 50 - 50 = 700.
    const Rect cell00{boardRect.x, boardRect.yMax() - kBoardHeadroom * cell - cell, cell, cell};
    board = {{"rect", Box(boardRect)}, {"under", under}, {"cell", Box(cell00)}};
    std::vector<ScreenControl> beneath;
    for (const ScreenControl& c : controls)
      if (c.canvasOrder < kLayoutOverBoardCanvases) beneath.push_back(c);
    // This name hides the outer drawn, the ranks, until the block ends; the ranks are used again
    // further down.
    CellMarksReport drawn = ReportCellMarks(e, *grid, *cam, beneath);
    marks = std::move(drawn.marks);
    units = std::move(drawn.units);
  }

  Trace::Event panel = nullptr;
  TutorialManager* tut = TutorialManager::Instance();
  if (tut && tut->isShowNoti()) {
    Text* t = tut->textDescription.get();
    // The panel's box is the parent of its text, so moving the text to another parent changes what
    // is measured here.
    GameObject* p = t ? t->gameObject()->parent() : nullptr;
    auto* box = p ? p->GetComponent<RectTransform>() : nullptr;
    auto* textBox = t ? t->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = p ? p->GetComponentInParent<Canvas>() : nullptr;
    if (box && textBox && canvas) {
      const Rect pr = box->GetFullScreenRect();
      const Vec2 size = textBox->size();
      const int font = t->FittedFontSize(size);
      bool fits = true;
      std::vector<std::string> lines = t->Lines(size);
      // The text fits when each line is narrow enough and all lines together are low enough, with
      // half a unit of slack. Three lines of 40 need 120 units: a height of 119.6 passes and 119
      // does not.
      for (const std::string& l : lines) fits = fits && TextMetrics::Width(l, float(font), t->bold) <= size.x + 0.5f;
      fits = fits && float(lines.size()) * TextMetrics::LineHeight(float(font)) <= size.y + 0.5f;
      Trace::Event under = Trace::Event::array();
      // boardRect holds a real box only when the board was reported, hence the test on board
      // first.
      if (board.is_object() && Overlaps(boardRect, pr)) under.push_back("board");
      overlapping(pr, canvas->sortingOrder, under);
      panel = {{"rect", Box(pr)}, {"text", t->text}, {"fontSize", font}, {"fits", fits}, {"under", under}};
    }
  }

  Trace::Event hand = nullptr;
  // Null without a tutorial manager or while the hand is hidden. A hand with no RectTransform is
  // reported by its transform position alone, without a rect.
  if (GameObject* h = tut ? tut->Hand.get() : nullptr; h && h->activeInHierarchy()) {
    auto* box = h->GetComponent<RectTransform>();
    const Vec2 at = box ? box->ScreenPivot() : h->transform()->position().xy();
    hand = {{"at", {at.x, at.y}}};
    if (box) hand["rect"] = Box(box->GetFullScreenRect());
  }

  Trace::Event info = nullptr;
  const HeroBarGestures* gestures = menu ? menu->heroBarGestures.get() : nullptr;
  Image* heroInfo = gestures ? gestures->heroInfo.get() : nullptr;
  if (heroInfo && heroInfo->gameObject()->activeInHierarchy()) {
    const DrawRanks& ranks = drawn;
    const int infoRank = ranks.Of(heroInfo->gameObject());
    const Rect ir = heroInfo->GetComponent<RectTransform>()->GetFullScreenRect();
    Trace::Event above = Trace::Event::array();
    // Lists controls drawn after the hero information that overlap it. Those inside it are left
    // out, as children always rank above their parent.
    for (const ScreenControl& c : controls)
      if (ranks.Of(c.object) > infoRank && Overlaps(c.rect, ir) && !Within(c.object, heroInfo->gameObject()))
        above.push_back(c.object->name());
    info = {{"rect", Box(ir)}, {"above", above}};
  }

  // The native ad's panel while it is live, with how much of it shows (its fade).
  Trace::Event nativeAd = nullptr;
  // Each link in this chain may be absent, and any gap leaves nativeAd null. A panel without a
  // CanvasGroup counts as fully opaque.
  if (AdManager* ads = AdManager::Instance())
    if (NativeAdSlot* slot = ads->nativeAdSlot.get())
      if (GameObject* p = slot->panel.get(); p && p->activeInHierarchy())
        if (auto* box = p->GetComponent<RectTransform>()) {
          const CanvasGroup* group = p->GetComponent<CanvasGroup>();
          nativeAd = {{"rect", Box(box->GetFullScreenRect())}, {"alpha", group ? group->alpha : 1.0f}};
        }

  Trace::Event editorGrid = nullptr;
  if (MapGenerate* m = e.FindObjectOfType<MapGenerate>(); m && m->grid)
    if (RectTransform* g = m->grid->rectTransform(); g && g->size().x > 0) {
      const Rect box = g->GetScreenRect();
      // Pixels per layout unit: a grid 300 units wide shown over 600 pixels gives 2, so a cell of
      // 40 units is reported as 80.
      const float perUnit = box.width / g->size().x;
      editorGrid = {{"rect", Box(box)}, {"cell", m->grid->cellSize.x * perUnit}};
      // The solvability line beside the bottom band the banner takes when it shows.
      editorGrid["bannerBand"] = BannerRoom::kBand * perUnit;
      const EditorSolveStatus* status = m->solvability.get();
      const Text* line = status ? status->label.get() : nullptr;
      editorGrid["status"] = line ? Trace::Event(Box(line->rectTransform()->GetScreenRect())) : Trace::Event(nullptr);
    }

  // The start menu's logo: a picture, not a control, so the controls' report misses it.
  Trace::Event logo = nullptr;
  // The logo is found by its object name, so renaming that object makes this entry null.
  for (Image* i : e.FindObjectsOfType<Image>())
    if (i->gameObject()->name() == "Logo" && i->gameObject()->activeInHierarchy())
      if (auto* box = i->GetComponent<RectTransform>()) logo = Box(box->GetFullScreenRect());

  // The reason a refused action was given, while it shows.
  Trace::Event refusal = nullptr;
  if (const RefusalNote* note = e.FindObjectOfType<RefusalNote>())
    if (std::string shown = note->Shown(); !shown.empty()) refusal = {{"text", shown}};

  // Every key is sent each time, with null or an empty array for what is not there, so two reports
  // can be compared key by key.
  e.trace().Emit("layout", {{"screen", {e.screenWidth(), e.screenHeight()}},
                            {"controls", list},
                            {"offscreen", offscreen},
                            {"cut", cut},
                            {"board", board},
                            {"marks", marks},
                            {"units", units},
                            {"panel", panel},
                            {"hand", hand},
                            {"info", info},
                            {"editor", editorGrid},
                            {"nativeAd", nativeAd},
                            {"logo", logo},
                            {"refusal", refusal}});
  return true;
}

// Sets the engine's screen size and then runs one step, so a frame at the new size has passed
// before the next command, such as "layout", reads the screen.
bool Resize(ScriptRunner& r, const ScriptRunner::Args& a, std::string* error) {
  int w = 0, h = 0;
  // Both sizes must be above zero; the count is tested first so that a[0] and a[1] exist.
  if (a.size() != 2 || !ScriptRunner::ParseInt(a[0], &w) || !ScriptRunner::ParseInt(a[1], &h) || w <= 0 || h <= 0)
    return (*error = "expects a width and a height in pixels", false);
  r.engine().SetScreenSize(w, h);
  r.Step();
  return true;
}

}  // namespace

// "resize" is registered beside "layout" so that a script can check the same scene at several
// sizes.
void RegisterLayoutCommand(ScriptRunner& runner) {
  runner.Register("layout", Layout);
  runner.Register("resize", Resize);
}

}  // namespace gg
