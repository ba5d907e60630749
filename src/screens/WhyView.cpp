// The Why? view: the cause of a loss on the board, and its strikes one by one.
#include "screens/WhyView.h"

#include <cmath>
#include <string>

#include "board/GridManager.h"
#include "board/Tile.h"
#include "frame/ArtColors.h"
#include "frame/GameManager.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "rules/BattleModel.h"
#include "rules/RuleBook.h"
#include "screens/EndPanel.h"
#include "screens/IconLabel.h"
#include "units/BaseEnemy.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

// The name of the enemy or villager that stood on `cell` of the level text when the level
// was built (dead ones stay in the roster), or "" when none did.
std::string DrawnKind(const UnitManager& units, rules::Cell cell) {
  // A unit counts only while it has both a tile and its UnitInfo, so the callers below can read
  // the name without another null check.
  auto at = [&](const BaseUnit* u) {
    const Tile* t = u ? u->OccupiedTile.get() : nullptr;
    return t && u->UnitInfo && int(t->cell().x) == cell.col && int(t->cell().y) == cell.row;
  };
  // Enemies are searched before villagers, and the first match ends the search.
  for (const Ref<BaseEnemy>& e : units.enemiesUnits)
    if (at(e.get())) return e->UnitInfo->nameHero;
  for (const Ref<BaseUnit>& c : units.citizenUnits)
    if (at(c.get())) return c->UnitInfo->nameHero;
  // With no name to match, Explain keeps kind 0 for that cell.
  return {};
}

// Compared for equality with the end panel's reason line, so a change of wording on one side alone
// makes Explain take a villager's death for another kind of loss.
constexpr const char* kVillagerReason = "Don't kill villager!";
// Update keeps the Why? button hidden while the reason line reads exactly this.
constexpr const char* kWonReason = "All enemies have been defeated!";

// Rows count downward while world y grows upward, hence the sign: column 3, row 2 stands at (3,
// -2, 0).
Vec3 CellWorld(rules::Cell c) { return {float(c.col), float(-c.row), 0}; }

// Builds one button of the view's bottom row, its centre x units from the panel's middle. An icon
// with a label goes over the label, an icon with an empty label is centred alone, and an empty
// icon leaves just the label.
template <class F>
Button* ViewButton(Engine& engine, GameObject* parent, const char* name, const char* picture, const char* label,
                   const char* icon, float x, float width, F command) {
  Button* b = MakeButton(parent, name, UISprite(engine, picture), label, 52,
                         UIPlace::At({0.5f, 0}, {width, 160}, {x, 40}).WithPivot({0.5f, 0}));
  if (*icon && *label)
    PlaceIconOverLabel(engine, *b, icon, 76, 30);
  else if (*icon)
    MakeImage(b->gameObject(), "Icon", UISprite(engine, icon), UIPlace::Center({100, 100}))->raycastTarget = false;
  if (Text* t = b->gameObject()->GetComponentInChildren<Text>(true)) {
    t->color = Color::White();
    OutlineLabel(t, kInk, 3);
  }
  b->onClick.AddPersistentListener(command);
  return b;
}

}  // namespace

// Read from the panel object itself rather than a flag, so hiding the panel by whatever route also
// closes the view for StepBy, Close and Update.
bool WhyView::open() const {
  const GameObject* p = panel.get();
  return p && p->activeSelf();
}

// Reads the finished battle back from the level text and the last deployment, plays it through the
// rules model and fills _cause from the outcome. On a failed parse or playback it returns false
// with the end panel's reason as the one line; without a grid or units it returns false with no
// lines.
bool WhyView::Explain() {
  // Emptied first, so an early return cannot leave the previous battle's cause on show.
  _cause = {};
  Engine& e = *engine();
  const GridManager* grid = GridManager::Instance();
  const UnitManager* units = UnitManager::Instance();
  const EndPanel* m = endPanel.get();
  const Text* reasonText = m ? m->notiText.get() : nullptr;
  const std::string reason = reasonText ? reasonText->text : std::string();
  if (!grid || !units) return false;
  // Loaded at the first explanation and kept for later ones.
  if (!_book) _book = rules::RuleBook::Load(e.resources().contentDir().string());
  rules::RulesBoard board;
  rules::Deployment deployment;
  std::string error;
  if (!rules::RulesBoard::Parse(grid->levelText(), "the board", _book, &board, &error)) {
    e.log().Error("Why?: the battle cannot be read back" + (error.empty() ? std::string() : ": " + error));
    _cause.lines.push_back(reason);
    return false;
  }
  // A code may name several kinds, one drawn at random when the level was built: the
  // battle is played back, and its units named, as the kinds that stood on this board.
  std::vector<int> kinds(board.units().size(), 0);
  // kinds runs parallel to board.units(). A code that may be A, B or C and was drawn as B gets 1;
  // a single-kind unit, or one whose name is not found, stays at 0.
  for (size_t i = 0; i < board.units().size(); ++i) {
    const rules::BoardUnit& u = board.units()[i];
    if (u.kinds.size() < 2) continue;
    const std::string drawn = DrawnKind(*units, u.cell);
    for (size_t k = 0; k < u.kinds.size(); ++k)
      if (u.kinds[k]->name == drawn) kinds[i] = int(k);
  }
  // The deployment the fight found, of this same level text: its bar entries are this board's.
  deployment = units->lastFight;
  const rules::BattleModel model(board);
  rules::BattleOutcome outcome;
  outcome.error = model.Check(deployment);
  // Run replaces the whole outcome, so it is skipped when Check found an error; otherwise the
  // message logged below would be lost.
  if (outcome.error.empty()) outcome = model.Run(deployment, &kinds, true);
  if (!outcome.valid) {
    e.log().Error("Why?: the deployment cannot be played back: " + outcome.error);
    _cause.lines.push_back(reason);
    return false;
  }
  _cause = LossCause::Explain(board, deployment, outcome, reason == kVillagerReason, kinds);
  if (_cause.lines.empty()) _cause.lines.push_back(reason);  // the model saw no such cause
  return true;
}

// Swaps the end panel for the view, starting at the summary page. Explain's result is not needed
// here, since a failed playback still leaves the plain reason to show.
void WhyView::Open() {
  EndPanel* m = endPanel.get();
  GameObject* end = m ? m->EndGame_Panel.get() : nullptr;
  if (!end || !end->activeInHierarchy() || open()) return;
  Explain();
  engine()->trace().Emit("why", {{"cause", _cause.Text()}});
  end->SetActive(false);
  // Makes the end panel's next appearance count as a new one in Update, which then decides again
  // whether the Why? button shows.
  _endShown = false;
  if (GameObject* p = panel.get()) p->SetActive(true);
  _step = -1;
  Show();
}

// The guard matters: without it a call on a closed view would bring up the end panel.
void WhyView::Close() {
  if (!open()) return;
  if (GameObject* p = panel.get()) p->SetActive(false);
  ClearMarks();
  if (EndPanel* m = endPanel.get())
    if (GameObject* end = m->EndGame_Panel.get()) end->SetActive(true);
}

namespace {

// The struck cell's ring carries the board's marks: a triangle only for harm, a check for a
// harmless hit on a hero that had acted, nothing on an enemy struck.
const char* RingPicture(LossCause::Harm harm) {
  switch (harm) {
    case LossCause::Harm::Harmed: return "why_mark";
    case LossCause::Harm::Harmless: return "why_safe";
    case LossCause::Harm::None: break;
  }
  return "why_ring";
}

const char* HarmName(LossCause::Harm harm) {
  switch (harm) {
    case LossCause::Harm::Harmed: return "warn";
    case LossCause::Harm::Harmless: return "safe";
    case LossCause::Harm::None: break;
  }
  return "none";
}

}  // namespace

// Step -1 is the summary and 0 to n - 1 are the strikes. With three strikes, a step forward from 2
// clamps back to 2 and returns without redrawing or tracing; with none, the view stays at -1.
void WhyView::StepBy(int delta) {
  if (!open()) return;
  const int next = std::clamp(_step + delta, -1, int(_cause.steps.size()) - 1);
  if (next == _step) return;
  _step = next;
  Show();
  nlohmann::json fields{{"index", _step}, {"text", text ? text->text : std::string()}};
  // Left out for the summary page, which has no strike to index.
  if (_step >= 0) fields["mark"] = HarmName(_cause.steps[size_t(_step)].harm);
  engine()->trace().Emit("why_step", fields);
}

// Marks are hidden, not destroyed: an inactive one is free for Mark to hand out again.
void WhyView::ClearMarks() {
  for (const Ref<SpriteRenderer>& r : _marks)
    if (SpriteRenderer* s = r.get()) s->gameObject()->SetActive(false);
}

// Takes the first hidden mark, or adds one, so the pool grows to the most marks shown at once. The
// caller must set the position, as a reused mark keeps its old one.
SpriteRenderer* WhyView::Mark(const char* picture) {
  SpriteRenderer* r = nullptr;
  for (const Ref<SpriteRenderer>& ref : _marks)
    if (SpriteRenderer* s = ref.get(); s && !s->gameObject()->activeSelf()) {
      r = s;
      break;
    }
  if (!r) {
    GameObject* o = engine()->CreateObject("WhyMark", marks.get());
    r = o->AddComponent<SpriteRenderer>();
    r->sortingLayerName = "Effect";
    r->sortingOrder = 60;
    _marks.push_back(r);
  }
  r->sprite = DrawSystem::Of(*engine()).LoadSprite(picture);
  r->gameObject()->SetActive(true);
  // A reused mark may last have been a strike line, turned and stretched; a ring drawn with it
  // would be distorted without this reset.
  r->transform()->SetRotation(0);
  r->transform()->SetLocalScale({1, 1, 1});
  return r;
}

// Redraws the page for _step from nothing. It relies on _step being -1 or a valid index into
// _cause.steps, which Open and StepBy ensure.
void WhyView::Show() {
  ClearMarks();
  std::string shown;
  if (_step < 0) {
    for (const std::string& l : _cause.lines) shown += (shown.empty() ? "" : "\n") + l;
    for (rules::Cell c : _cause.marked) Mark("why_mark")->transform()->SetPosition(CellWorld(c));
    if (const size_t n = _cause.steps.size())
      shown += "\n(" + std::to_string(n) + (n == 1 ? " strike" : " strikes") + ": > to step through)";
  } else {
    const LossCause::Step& s = _cause.steps[size_t(_step)];
    shown = "Strike " + std::to_string(_step + 1) + " of " + std::to_string(_cause.steps.size()) + ":\n" + s.text;
    Mark(RingPicture(s.harm))->transform()->SetPosition(CellWorld(s.to));
    const Vec3 a = CellWorld(s.from), b = CellWorld(s.to);
    const float dx = b.x - a.x, dy = b.y - a.y, length = std::sqrt(dx * dx + dy * dy);
    // A strike that starts and ends on the same cell has no direction, so it gets the ring alone.
    if (length > 0.01f) {
      SpriteRenderer* line = Mark("strike_line");
      // The line is centred between the cells, turned and stretched along x. From column 1, row 1
      // to column 4, row 5, dx is 3 and dy is -4: the centre is (2.5, -3), the length 5 and the
      // angle about -53 degrees.
      line->transform()->SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
      line->transform()->SetRotation(std::atan2(dy, dx) * 180.0f / 3.14159265f);
      line->transform()->SetLocalScale({length, 1, 1});
    }
  }
  if (Text* t = text.get()) t->text = shown;
}

void WhyView::Update() {
  EndPanel* m = endPanel.get();
  const bool endShown = m && m->isShown();
  // Acts just on the frame the end panel appears, when its reason line is read to decide on the
  // button.
  if (endShown && !_endShown)
    if (Button* b = whyButton.get()) {
      // Only after a loss; the panel's reason line says which.
      const Text* reason = m->notiText.get();
      b->gameObject()->SetActive(reason && reason->text != kWonReason);
    }
  _endShown = endShown;
  if (!open()) return;
  const GameManager* gm = GameManager::Instance();
  // Close is not used here because it would show the end panel again over whatever took the
  // battle's place.
  if (!gm || gm->GameState != GameState::GameOver || endShown) {
    // A level command (Try again, Replay) left the battle's board.
    if (GameObject* p = panel.get()) p->SetActive(false);
    // The marks hang under their own object, not the panel, so hiding the panel does not hide
    // them.
    ClearMarks();
    return;
  }
  const Input& in = engine()->input();
  if (in.GetKeyDown("right")) StepBy(1);
  if (in.GetKeyDown("left")) StepBy(-1);
  if (in.GetKeyDown("escape")) Close();
  if (in.GetKeyDown("r")) m->EndPanelRetry();
}

void WhyView::RemapRefs(RefRemapper& m) {
  m(endPanel);
  m(whyButton);
  m(panel);
  m(text);
  m(marks);
  for (Ref<SpriteRenderer>& r : _marks) m(r);
}

// Needs the end panel's "Frame" child to hold the Why? button; without it, logs an error and
// returns null before creating anything.
WhyView* BuildWhyView(Engine& engine, EndPanel* endPanel) {
  GameObject* end = endPanel ? endPanel->EndGame_Panel.get() : nullptr;
  GameObject* frame = nullptr;
  if (end)
    for (GameObject* c : end->children())
      if (c->name() == "Frame") frame = c;
  if (!frame) {
    engine.log().Error("Why?: the end panel's frame == null");
    return nullptr;
  }
  auto* view = engine.CreateObject("WhyView")->AddComponent<WhyView>();
  view->endPanel = endPanel;
  view->marks = engine.CreateObject("WhyMarks");
  Ref<WhyView> self = view;

  // Between the reason line and the panel's buttons.
  Button* why = MakeButton(frame, "why", UISprite(engine, "button_yellow"), "Why?", 52,
                           UIPlace::At({0.5f, 0}, {300, 96}, {0, 268}).WithPivot({0.5f, 0}));
  if (Text* t = why->gameObject()->GetComponentInChildren<Text>(true)) {
    t->color = Color::White();
    OutlineLabel(t, kInk, 3);
  }
  why->onClick.AddPersistentListener([self] {
    if (WhyView* v = self.get()) v->Open();
  });
  // Stays hidden until Update sees the end panel appear with a reason other than the won one.
  why->gameObject()->SetActive(false);
  view->whyButton = why;

  GameObject* canvas = MakeCanvas(engine, "WhyCanvas", 10);
  Image* p = MakeImage(canvas, "Why", UISprite(engine, "panel_dark"),
                       UIPlace::At({0.5f, 0}, {1040, 600}, {0, 16}).WithPivot({0.5f, 0}));
  GameObject* box = p->gameObject();
  Text* title = MakeText(box, "Title", "Why?", 60, UIPlace::TopBand(90, 24), TextAlign::Center, Color{1, 0.8f, 0.22f, 1});
  OutlineLabel(title, kInk, 4);
  Text* line = MakeText(box, "Cause", "", 46, UIPlace::Fill({40, 40, 120, 220}), TextAlign::Center, Color::White());
  line->resizeTextForBestFit = true;
  line->resizeTextMinSize = 26;
  line->resizeTextMaxSize = 46;
  OutlineLabel(line, kInk, 3);
  view->text = line;

  // Makes a click handler for a fixed step. It looks the view up at each click and does nothing if
  // the view is gone.
  auto step = [self](int d) {
    return [self, d] {
      if (WhyView* v = self.get()) v->StepBy(d);
    };
  };
  // The x values are centres: widths 170, 170, 330 and 170 at -390, -200, 70 and 340 span -475 to
  // 425 with gaps of 20, inside the panel's 520 to each side. A wider button means moving its
  // neighbours.
  ViewButton(engine, box, "why-prev", "button_blue", "<", "", -390, 170, step(-1));
  ViewButton(engine, box, "why-next", "button_blue", ">", "", -200, 170, step(1));
  ViewButton(engine, box, "retry", "button_green", "Try again", "", 70, 330, [endPanel = Ref<EndPanel>(endPanel)] {
    if (EndPanel* mm = endPanel.get()) mm->EndPanelRetry();
  });
  ViewButton(engine, box, "replay", "button_blue", "Fresh board", "icon_replay", 340, 170, [endPanel = Ref<EndPanel>(endPanel)] {
    if (EndPanel* mm = endPanel.get()) mm->EndPanelReplay();
  });
  box->SetActive(false);
  view->panel = box;
  return view;
}

}  // namespace gg
