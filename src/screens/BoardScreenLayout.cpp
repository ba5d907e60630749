// The board screen's arrangement and the board's fit between its controls.
#include "screens/BoardScreenLayout.h"

#include <algorithm>

#include "board/BoardScreenRect.h"
#include "board/GridManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"
#include "screens/HeroBar.h"
#include "screens/MenuManager.h"

namespace gg {

namespace {

// Canvases from this order up are the end panel, popups and the tutorial: they come and go
// over the board, which does not make way for them.
constexpr int kOverBoardCanvases = 10;
// Where Hint stands: the middle above the hero bar, or beside Reset (40 + 240 units wide).
constexpr float kButtonsBottom = 310;
constexpr float kBesideReset = 40 + 240 + 30;
constexpr float kInfoBeside = 40;

// The lowest edge of the controls above the middle of the screen and the highest of those
// below it, among the controls reaching into the columns from x0 to x1.
void RoomBetween(const std::vector<Rect>& controls, float x0, float x1, float H, float* top, float* bottom) {
  *top = H;
  *bottom = 0;
  for (const Rect& c : controls) {
    if (c.xMax() <= x0 || c.xMin() >= x1) continue;
    if (c.center().y > H * 0.5f) *top = std::min(*top, c.yMin());
    else *bottom = std::max(*bottom, c.yMax());
  }
}

}  // namespace

void BoardScreenLayout::RemapRefs(RefRemapper& m) {
  m(hint);
  m(heroBar);
  m(heroInfo);
}

void BoardScreenLayout::LateUpdate() {
  ArrangeControls();
  Engine& e = *engine();
  GridManager* grid = GridManager::Instance();
  const bool resized = screenW_ != 0 && (screenW_ != e.screenWidth() || screenH_ != e.screenHeight());
  screenW_ = e.screenWidth();
  screenH_ = e.screenHeight();
  if (resized)
    if (MenuManager* menu = MenuManager::Instance())
      if (HeroBar* bar = menu->heroBar.get()) bar->RebuildBarLayout();
  if (!grid || grid->width() <= 0) return;
  if (resized) grid->FrameCamera();
  FitBoard();
}

void BoardScreenLayout::ArrangeControls() {
  auto* box = GetComponent<RectTransform>();
  RectTransform* h = hint.get();
  if (!box || !h) return;
  const Vec2 size = box->size();
  const int wide = size.x > size.y ? 1 : 0;
  if (wide == wide_ || (wide_ < 0 && !wide)) {
    wide_ = wide;
    return;
  }
  wide_ = wide;
  // Only the boxes move; the grow-in animations' scales are left alone.
  if (wide)
    UIPlace::At({0, 0}, {300, 200}, {kBesideReset, kButtonsBottom}).WithPivot({0, 0}).ApplyTo(*h);
  else
    UIPlace::At({0.5f, 0}, {300, 200}, {0, kButtonsBottom}).WithPivot({0.5f, 0}).ApplyTo(*h);
  // The hero information stands over the board's bottom rows on a wide screen; it goes to
  // the free side, above Reset and Hint, and back to its own place on a tall one.
  if (RectTransform* info = heroInfo.get()) {
    if (wide && !infoPlaceKept_) {
      infoPlace_ = {info->anchorMin(), info->anchorMax(), info->pivot(), info->anchoredPosition(), info->sizeDelta()};
      infoPlaceKept_ = true;
    }
    if (wide)
      UIPlace::At({0, 0}, infoPlace_.size, {kInfoBeside, kButtonsBottom + 200 + 30}).ApplyTo(*info);
    else if (infoPlaceKept_)
      infoPlace_.ApplyTo(*info);
  }
}

void BoardScreenLayout::FitBoard() {
  if (!gameObject()->activeInHierarchy()) return;
  Engine& e = *engine();
  GridManager* grid = GridManager::Instance();
  Camera* cam = e.mainCamera();
  if (!grid || !cam || cam->orthographicSize <= 0) return;
  const float W = float(e.screenWidth()), H = float(e.screenHeight());
  UISystem* ui = UISystem::Find(e);
  const FitInputs inputs{W, H, grid->width(), grid->height(), cam->orthographicSize, cam->transform()->position(),
                         ui ? ui->layoutChanges() : 0};
  if (ui && hasFitted_ && inputs == fitted_) return;
  fitted_ = inputs;
  hasFitted_ = true;
  const Rect board = BoardScreenRect(*grid, *cam);
  if (board.empty()) return;

  std::vector<Rect>& controls = controls_;
  controls.clear();
  LiveControls(e, kOverBoardCanvases, liveControls_);
  for (const ScreenControl& c : liveControls_) controls.push_back(c.rect);
  for (RectTransform* r : {heroBar.get(), heroInfo.get()})
    if (r) controls.push_back(r->GetFullScreenRect());

  const float cellsHigh = float(grid->height()) + kBoardHeadroom, cellsWide = float(grid->width());
  const float ppuNow = H / (2 * cam->orthographicSize);
  float ppu = 0, top = H, bottom = 0;
  if (W > H) {
    // A wide screen has room beside the controls: the board grows into the whole space
    // between the controls above and below its columns (the columns it would have at that
    // size), as large as fits.
    // Smaller boards have narrower columns and so never less room: the largest size that
    // fits is found by halving the interval.
    auto fits = [&](float size, float* t, float* b) {
      const float halfW = 0.5f * cellsWide * size + gap;
      RoomBetween(controls, W * 0.5f - halfW, W * 0.5f + halfW, H, t, b);
      return cellsHigh * size <= *t - *b - 2 * gap;
    };
    float lo = 0, hi = std::min((H - 2 * gap) / cellsHigh, (W - 2 * gap) / cellsWide);
    if (fits(hi, &top, &bottom)) lo = hi;
    for (int pass = 0; pass < 24 && hi - lo > 0.05f; ++pass) {
      const float mid = 0.5f * (lo + hi);
      (fits(mid, &top, &bottom) ? lo : hi) = mid;
    }
    ppu = lo;
    fits(ppu, &top, &bottom);
    if (ppu <= 0) return;
  } else {
    bool clear = board.xMin() >= 0 && board.yMin() >= 0 && board.xMax() <= W && board.yMax() <= H;
    for (const Rect& c : controls) clear = clear && !Overlaps(c, board);
    if (clear) return;
    // The room between the controls above and below the board's columns.
    RoomBetween(controls, board.xMin(), board.xMax(), H, &top, &bottom);
    const float roomH = top - bottom - 2 * gap, roomW = W - 2 * gap;
    if (roomH <= 0 || roomW <= 0) return;
    ppu = std::min({roomH / cellsHigh, roomW / cellsWide, ppuNow});
  }
  cam->orthographicSize = H / (2 * ppu);
  // The board's middle (hearts included) on the room's middle.
  const float middle = (0.5f + kBoardHeadroom + (-float(grid->height()) + 0.5f)) * 0.5f;
  Vec3 at = cam->transform()->position();
  at.y = middle - ((top + bottom) * 0.5f - H * 0.5f) / ppu;
  cam->transform()->SetPosition(at);
}

}  // namespace gg
