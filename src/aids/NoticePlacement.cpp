// The tutorial panel's size and place.
#include "aids/NoticePlacement.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "board/BoardScreenRect.h"
#include "board/GridManager.h"
#include "frame/ScreenControls.h"
#include "platform/Camera.h"
#include "platform/ads/BannerView.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/UISystem.h"
#include "play/PlayContext.h"
#include "services/AdManager.h"
#include "services/BannerRoom.h"

namespace gg {

namespace {

constexpr int kReadableFont = 32;
constexpr float kStep = 10;
// Widths tried run from the widest down, by default 900, 880 and so on to 360 on a canvas wide
// enough. If the widest is already below 360, it is the only one tried.
constexpr float kWidthStep = 20, kNarrowest = 360;

// The x of a box `width` wide in the band, nearest the middle, between the margins and
// clear of every box in `blocks` (boxes crossing the band); false when there is none.
bool FreeX(float width, float canvasW, float margin, float gap, const std::vector<Rect>& blocks, float* x) {
  // Free intervals between the blocked spans, scanned left to right.
  std::vector<std::pair<float, float>> spans;
  // Each box is widened by the gap on both sides, so a panel touching a span still keeps its
  // distance from the box.
  for (const Rect& b : blocks) spans.push_back({b.xMin() - gap, b.xMax() + gap});
  std::sort(spans.begin(), spans.end());
  const float want = canvasW * 0.5f - width * 0.5f;
  bool found = false;
  float best = 0;
  float from = margin;
  // The ideal x is clamped into the interval, and a later one wins only when strictly nearer.
  // Canvas 1000, width 300, margin 20, gap 14 and a box from 400 to 600: the ideal is 350, the
  // intervals 20 to 386 and 614 to 980 offer 86 and 614, both 264 away, so the left one stays.
  auto consider = [&](float lo, float hi) {
    if (hi - lo < width) return;
    float at = std::clamp(want, lo, hi - width);
    if (!found || std::fabs(at - want) < std::fabs(best - want)) best = at, found = true;
  };
  for (auto [lo, hi] : spans) {
    consider(from, std::min(lo, canvasW - margin));
    // Taking the larger end keeps a short span inside a longer one from moving the scan back into
    // blocked ground.
    from = std::max(from, hi);
  }
  // The stretch right of the last span, or the whole band when nothing blocks it.
  consider(from, canvasW - margin);
  *x = best;
  return found;
}

}  // namespace

// Works in two stages: first it lists the width and font pairs whose wrapped text fits the size
// limit, then it slides a top edge down the canvas and tests those pairs against the boxes to keep
// clear.
NoticePlacement::Place NoticePlacement::Choose(const std::string& words, bool bold, Vec2 canvas,
                                               const std::vector<Rect>& keepClear) const {
  // The panel's height for each width and size: the wrapped lines plus the padding.
  struct Option {
    float width, height;
    int font;
  };
  std::vector<Option> options;
  const float widest = std::min(maxSize.x, canvas.x - 2 * margin);
  for (float w = widest; w >= std::min(widest, kNarrowest); w -= kWidthStep) {
    for (int font = maxFontSize; font >= minFontSize; font -= 2) {
      const float textW = w - 2 * padX;
      std::vector<std::string> lines = TextMetrics::Wrap(words, float(font), bold, textW);
      // The wrapped lines are measured again, and a size that leaves any line wider than the text
      // area is dropped.
      bool fits = true;
      for (const std::string& l : lines) fits = fits && TextMetrics::Width(l, float(font), bold) <= textW;
      const float h = std::max(float(lines.size()) * TextMetrics::LineHeight(float(font)), 1.0f) + 2 * padY;
      if (fits && h <= maxSize.y) options.push_back({w, std::ceil(h), font});
    }
  }
  // The font floor is the outer loop, so a readable size low on the canvas beats a smaller one
  // higher up.
  for (int readable : {kReadableFont, minFontSize}) {
    for (float top = canvas.y - margin; top >= margin; top -= kStep) {
      Place best;
      for (const Option& o : options) {
        // At one height only a strictly larger font replaces the best so far. Options are listed
        // widest first, so the wider panel wins between equal fonts.
        if (o.font < readable || (best.found && o.font <= best.fontSize)) continue;
        const float bottom = top - o.height;
        if (bottom < margin) continue;
        std::vector<Rect> crossing;
        // Only boxes that reach into the panel's band, gap included, can block it sideways.
        for (const Rect& r : keepClear)
          if (r.yMax() + gap > bottom && r.yMin() - gap < top) crossing.push_back(r);
        float x = 0;
        if (!FreeX(o.width, canvas.x, margin, gap, crossing, &x)) continue;
        best = {Rect{x, bottom, o.width, o.height}, o.font, true};
      }
      if (best.found) return best;
    }
  }
  return {};
}

void NoticePlacement::LateUpdate() {
  Text* words = text.get();
  auto* rt = GetComponent<RectTransform>();
  Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  if (!words || !rt || !canvas) return;
  Engine& e = *engine();
  const float s = canvas->scaleFactor();
  if (s <= 0) return;

  // What the panel keeps clear of, in the canvas's units.
  std::vector<Rect> keepClear;
  // Pixels divided by the canvas scale give canvas units: at scale 2, a box 200 pixels wide counts
  // as 100.
  auto add = [&](const Rect& px) { keepClear.push_back({px.x / s, px.y / s, px.width / s, px.height / s}); };
  for (const ScreenControl& c : LiveControls(e, canvas->sortingOrder)) add(c.rect);
  for (const Ref<RectTransform>& r : keepClearOf)
    if (RectTransform* box = r.get(); box && box->gameObject()->activeInHierarchy()) add(box->GetScreenRect());
  const AdManager* banner = ads.get();
  // The banner strip goes in without add because its height is already in canvas units; only the
  // screen width needs dividing.
  if (banner && banner->bannerAd && banner->bannerAd->isShown())
    keepClear.push_back({0, 0, float(e.screenWidth()) / s, BannerRoom::kBand});
  const PlayContext* context = play.get();
  GridManager* grid = context ? context->board.get() : nullptr;
  Camera* cam = e.mainCamera();
  if (grid && cam && grid->gameObject()->activeInHierarchy()) {
    Rect board = BoardScreenRect(*grid, *cam);
    // Only while it is on view: the menu and the full-screen panels cover it.
    UISystem* ui = UISystem::Find(e);
    // Whatever lies on top at the board's centre decides: an element spanning the screen, within
    // one pixel each way, means the board is covered. A smaller one leaves it to be kept clear.
    GameObject* over = ui && !board.empty() ? ui->Raycast(board.center()) : nullptr;
    auto* overBox = over ? over->GetComponent<RectTransform>() : nullptr;
    const bool hidden = overBox && overBox->GetScreenRect().width >= float(e.screenWidth()) - 1 &&
                        overBox->GetScreenRect().height >= float(e.screenHeight()) - 1;
    if (!board.empty() && !hidden) add(board);
  }
  const Vec2 size = canvas->rectTransform() ? canvas->rectTransform()->size() : Vec2{};

  // The text, canvas size and kept-clear boxes form a signature, so the wrapping and search run
  // again only when one of them changes.
  std::ostringstream sig;
  sig << words->text << '|' << size.x << 'x' << size.y;
  for (const Rect& r : keepClear) sig << '|' << r.x << ',' << r.y << ',' << r.width << ',' << r.height;
  if (sig.str() == signature_) return;
  signature_ = sig.str();

  Place p = Choose(words->text, words->bold, size, keepClear);
  rt->SetAnchors({0, 0}, {0, 0});
  // With anchors at the bottom left and the pivot at the top middle, the position set below is the
  // middle of the panel's top edge.
  rt->SetPivot({0.5f, 1});
  if (!p.found) {
    // Nowhere free: the top middle, at the panel's widest, the text as small as it goes.
    const float w = std::min(maxSize.x, size.x - 2 * margin);
    // By default on a 1080 by 1920 canvas this gives x 90, y 1560, width 900 and height 340, so
    // the top edge is at 1900, one margin below the canvas top.
    p.box = {(size.x - w) * 0.5f, size.y - margin - maxSize.y, w, maxSize.y};
    p.fontSize = minFontSize;
  }
  rt->SetSizeDelta(p.box.size());
  rt->SetAnchoredPosition({p.box.center().x, p.box.yMax()});
  words->fontSize = p.fontSize;
  // Best fit is capped at the chosen size, so the text can shrink from it but not grow past it.
  words->resizeTextForBestFit = true;
  words->resizeTextMaxSize = p.fontSize;
  words->resizeTextMinSize = std::min(p.fontSize, minFontSize);
}

void NoticePlacement::RemapRefs(RefRemapper& m) {
  m(text);
  // Taken by reference so that a remapped entry is written back into the list.
  for (Ref<RectTransform>& r : keepClearOf) m(r);
  m(play);
  m(ads);
}

}  // namespace gg
