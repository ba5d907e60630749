// Deployment and battle runner commands, and the units and bar part of `dump`.
#include "runner/HeroBarCommands.h"

#include <algorithm>
#include <string>

#include "board/GridManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ScriptRunner.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"
#include "play/PlayContext.h"
#include "runner/RunnerControls.h"
#include "screens/ButtonHero.h"
#include "screens/HeroBar.h"
#include "screens/HeroBarGestures.h"
#include "screens/MenuManager.h"
#include "units/BaseEnemy.h"
#include "units/BaseHero.h"
#include "units/HPController.h"
#include "units/UnitInfo.h"
#include "units/UnitManager.h"
#include "units/UnitTrace.h"

namespace gg {

namespace {

using Args = ScriptRunner::Args;

// Screen y grows upwards, so Pull adds this to y to lift the pointer off the bar.
constexpr float kPullPx = 250;
constexpr int kPullFrames = 10;
constexpr int kDropFrames = 8;

// Lists the bar for Pull's error message. numberHeroes() counts the copies beyond the first, so
// hero 6 with a value of 2 reads "6 x3", and a bar may read "2, 6 x3".
std::string BarText(HeroBar& bar) {
  std::string out;
  for (ButtonHero* b : bar.heroButtons()) {
    // Tests the button's own switch only, while Pull needs the button active in the hierarchy.
    // With the bar's parent hidden, the message can thus list a hero that Pull does not find.
    if (!b->gameObject()->activeSelf()) continue;
    if (!out.empty()) out += ", ";
    out += std::to_string(b->IDHero());
    if (b->numberHeroes() > 0) out += " x" + std::to_string(b->numberHeroes() + 1);
  }
  return out.empty() ? "empty" : out;
}

// The first half of a deployment: it finds the hero's button, scrolls to it, presses and glides
// up. It returns with the pointer still down, and Drop has to follow to release it.
bool Pull(ScriptRunner& r, const Args& a, std::string* error) {
  int id = 0;
  if (a.size() != 1 || !ScriptRunner::ParseInt(a[0], &id)) return (*error = "expects a hero ID", false);
  MenuManager* menuManager = MenuManager::Instance();
  HeroBar* bar = menuManager ? menuManager->heroBar.get() : nullptr;
  UISystem* ui = UISystem::Find(r.engine());
  if (!bar || !ui) return (*error = "there is no hero bar in this scene", false);
  // A second press during a drag is refused, which leaves the first drag as it was.
  if (r.buttonHeld()) return (*error = "the pointer is still held (drop first)", false);
  std::vector<ButtonHero*> buttons = bar->heroButtons();
  auto it = std::find_if(buttons.begin(), buttons.end(), [&](ButtonHero* b) {
    return b->gameObject()->activeInHierarchy() && b->IDHero() == id;
  });
  if (it == buttons.end())
    return (*error = "no button for hero " + a[0] + " in the bar (bar: " + BarText(*bar) + ")", false);
  ButtonHero* button = *it;
  // Scrolled first, because the point pressed below is worked out from where the button is after
  // the scroll.
  ScrollIntoView(r, bar->heroesBar.get(), RectOf(button->gameObject()));
  Vec2 at;
  if (!UncoveredCenter(r, button->gameObject(), "the button of hero " + a[0], &at, error)) return false;
  r.Press(at);
  r.Glide(at + Vec2{0, kPullPx}, kPullFrames);
  return true;
}

// The second half: it carries the held pointer to the cell and releases there. A cell that yields
// no point fails before any movement and leaves the pointer held.
bool Drop(ScriptRunner& r, const Args& a, std::string* error) {
  int c = 0, row = 0;
  if (a.size() != 2 || !ScriptRunner::ParseInt(a[0], &c) || !ScriptRunner::ParseInt(a[1], &row))
    return (*error = "expects a column and a row", false);
  if (!r.buttonHeld()) return (*error = "the pointer is not held (pull a hero first)", false);
  Vec2 at;
  if (!BoardCellPoint(r, c, row, &at, error)) return false;
  r.Glide(at, kDropFrames);
  r.Release();
  return true;
}

// Builds a command for a button with a fixed name. The closure holds its own copy of the name and
// looks the button up on each call, so it works with whatever scene is running then.
ScriptRunner::Command ClickButton(std::string name) {
  return [name](ScriptRunner& r, const Args& a, std::string* error) {
    if (!a.empty()) return (*error = "expects no arguments", false);
    UISystem* ui = UISystem::Find(r.engine());
    GameObject* button = ui ? ui->FindButton(name) : nullptr;
    if (!button) return (*error = "no live '" + name + "' button", false);
    return ClickAt(r, button, "the '" + name + "' button", error);
  };
}

Trace::Event UnitJson(const BaseUnit& u) {
  const HPController* hp = u.hpController.get();
  return {{"uid", u.uid},
          {"name", u.gameObject()->name()},
          {"faction", u.UnitInfo ? FactionName(u.UnitInfo->Faction) : "?"},
          {"id", u.UnitInfo ? u.UnitInfo->ID : 0},
          {"cell", CellJson(u.OccupiedTile.get())},
          {"hp", hp ? hp->currentValue : 0},
          {"state", CharacterStateName(u.CurrentState())},
          {"facing", u.transform()->localScale().x < 0 ? "left" : "right"}};
}

}  // namespace

void RegisterHeroBarCommands(ScriptRunner& runner) {
  runner.Register("pull", Pull);
  runner.Register("drop", Drop);
  runner.Register("fight", ClickButton("fight"));
  runner.Register("reset", ClickButton("reset"));
}

// Works without a unit manager or a hero bar: the arrays then stay empty and info stays null, so
// `dump` still succeeds.
void AddHeroBarDump(PlayContext& play, Trace::Event& dump) {
  Trace::Event units = Trace::Event::array();
  // The three lists are walked in turn into one array, and references whose unit is gone are
  // skipped.
  if (UnitManager* m = play.units.get()) {
    for (const auto& h : m->heroesUnits())
      if (const BaseHero* u = h.get()) units.push_back(UnitJson(*u));
    for (const auto& e : m->enemiesUnits)
      if (const BaseEnemy* u = e.get()) units.push_back(UnitJson(*u));
    for (const auto& c : m->citizenUnits)
      if (const BaseUnit* u = c.get()) units.push_back(UnitJson(*u));
  }
  Trace::Event bar = Trace::Event::array();
  Trace::Event info = nullptr;
  MenuManager* menuManager = MenuManager::Instance();
  HeroBar* heroBar = menuManager ? menuManager->heroBar.get() : nullptr;
  if (heroBar) {
    for (ButtonHero* b : heroBar->heroButtons()) {
      if (!b->gameObject()->activeSelf()) continue;
      const Image* ava = b->avaHero.get();
      // The count includes the hero on the button itself, as in BarText: a numberHeroes() of 0 is
      // reported as 1. A button without a picture reports full alpha.
      bar.push_back({{"id", b->IDHero()},
                     {"name", b->getNameAttachHero()},
                     {"count", b->numberHeroes() + 1},
                     {"alpha", ava ? ava->color.a : 1.0f}});
    }
    // menuManager is known to be set here, since heroBar was reached through it.
    const HeroBarGestures* gestures = menuManager->heroBarGestures.get();
    const Image* panel = gestures ? gestures->heroInfo.get() : nullptr;
    // A hero is named only while the panel is visible and a button is selected; a selection alone
    // leaves info null.
    if (panel && panel->gameObject()->activeInHierarchy())
      if (const ButtonHero* held = heroBar->eventTriggerSelected()) info = held->getNameAttachHero();
  }
  // All three keys are written even when empty, so a reader of the trace need not test for them.
  dump["units"] = units;
  dump["bar"] = bar;
  dump["info"] = info;
}

}  // namespace gg
