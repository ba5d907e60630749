// Runner commands that act through the game's own controls: each finds where a control is
// on screen and sends pointer input there, exactly as a player's finger would.
//   click NAME    press and release on the live button whose object is named NAME
//   level I       open the level-select panel if needed and click level index I's button
//   tap C R       press and release on board cell column C, row R within 0.1 s
//   hold C R S    press on that cell, hold S seconds without moving, release
//   dump          trace the board: {"ev":"board", "tiles":[...], "spawns":[...], "camera":[x,y,size]}
#include "runner/GameCommands.h"

#include <algorithm>
#include <string>

#include "board/GrassTile.h"
#include "board/GridManager.h"
#include "board/Tile.h"
#include "frame/LevelCatalogue.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ScriptRunner.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UISystem.h"
#include "play/PlayContext.h"
#include "runner/EditorCommands.h"
#include "runner/HeroBarCommands.h"
#include "runner/LayoutCommand.h"
#include "runner/RunnerControls.h"
#include "screens/PanelSelectLevel.h"
#include "units/BaseUnit.h"

namespace gg {

namespace {

using Args = ScriptRunner::Args;

// Presses the button through the pointer rather than calling its handler, so whatever ClickAt
// needs of a control on screen holds for scripts too. A scene with no UISystem gives the same
// error as a missing button, because both leave the pointer null.
bool Click(ScriptRunner& r, const Args& a, std::string* error) {
  // The comma form used throughout these commands stores the message in *error and then yields
  // false, so one return both explains and reports the failure.
  if (a.size() != 1) return (*error = "expects a button name", false);
  UISystem* ui = UISystem::Find(r.engine());
  GameObject* button = ui ? ui->FindButton(a[0]) : nullptr;
  if (!button) return (*error = "no live button named '" + a[0] + "'", false);
  return ClickAt(r, button, "button '" + a[0] + "'", error);
}

// Checks run from the cheapest to the most specific: the argument, the catalogue, the range, the
// panel, then the button itself. Each has its own message, so a failed script line tells which
// step stopped it.
bool Level(ScriptRunner& r, const Args& a, std::string* error) {
  int index = 0;
  if (a.size() != 1 || !ScriptRunner::ParseInt(a[0], &index)) return (*error = "expects a level index", false);
  PlayContext* play = ActivePlay(r);
  const LevelCatalogue* levels = play ? play->catalogue.get() : nullptr;
  if (!levels) return (*error = "there is no level catalogue in this scene", false);
  // With a catalogue of 20 levels the accepted indexes are 0 to 19, and "level 20" is refused
  // here.
  if (index < 0 || index >= levels->levelCount())
    return (*error = "level index " + a[0] + " is outside the catalogue (0.." + std::to_string(levels->levelCount() - 1) +
                     ")",
            false);
  PanelSelectLevel* panel = PanelSelectLevel::Instance();
  if (!panel) return (*error = "there is no level-select panel in this scene", false);
  // A closed panel is opened through its own 'levels' button, as a player would. The second check
  // comes straight after the click, so the panel has to be active by the time ClickAt returns.
  if (!panel->gameObject()->activeInHierarchy()) {
    UISystem* ui = UISystem::Find(r.engine());
    GameObject* opener = ui ? ui->FindButton("levels") : nullptr;
    if (!opener) return (*error = "the level-select panel is closed and no live 'levels' button opens it", false);
    if (!ClickAt(r, opener, "button 'levels'", error)) return false;
    if (!panel->gameObject()->activeInHierarchy()) return (*error = "the 'levels' button did not open the panel", false);
  }
  // The panel's button list is checked apart from the catalogue, since an index valid there may
  // still have no button here. The size test must stay first: it keeps the subscript in range.
  if (index >= int(panel->buttons().size()) || !panel->buttons()[size_t(index)])
    return (*error = "level " + a[0] + " has no button", false);
  Button* button = panel->buttons()[size_t(index)].get();
  // Scrolling comes before the click because a button further down the list may lie outside the
  // visible part of the panel.
  ScrollIntoView(r, panel->scrollRect.get(), button->GetComponent<RectTransform>());
  return ClickAt(r, button->gameObject(), "the button of level " + a[0], error);
}

// The screen point of the cell the first two arguments name.
bool CellPoint(ScriptRunner& r, const Args& a, size_t argc, Vec2* at, std::string* error) {
  int c = 0, row = 0;
  // The count is compared first, so a[0] and a[1] exist when they are parsed. Tap passes 2 and
  // Hold passes 3; the third word is left for Hold to read.
  if (a.size() != argc || !ScriptRunner::ParseInt(a[0], &c) || !ScriptRunner::ParseInt(a[1], &row))
    return (*error = argc == 2 ? "expects a column and a row" : "expects a column, a row and seconds", false);
  return BoardCellPoint(r, c, row, at, error);
}

bool Tap(ScriptRunner& r, const Args& a, std::string* error) {
  Vec2 at;
  if (!CellPoint(r, a, 2, &at, error)) return false;
  r.Press(at);
  r.Release();
  return true;
}

bool Hold(ScriptRunner& r, const Args& a, std::string* error) {
  Vec2 at;
  double seconds = 0;
  if (!CellPoint(r, a, 3, &at, error)) return false;
  // The seconds are parsed before the press, so a bad number fails with the pointer untouched
  // instead of leaving it held down.
  if (!ScriptRunner::ParseSeconds(a[2], &seconds, error)) return false;
  r.Press(at);
  r.Wait(seconds);
  r.Release();
  return true;
}

// Collects the tiles, spawns and camera into one event, lets AddHeroBarDump add its part, and
// emits it once. It only reads the scene and sends no input.
bool Dump(ScriptRunner& r, const Args& a, std::string* error) {
  if (!a.empty()) return (*error = "expects no arguments", false);
  PlayContext* play = ActivePlay(r);
  GridManager* grid = play ? play->board.get() : nullptr;
  if (!grid) return (*error = "there is no board in this scene", false);
  struct Entry {
    int c, row;
    Tile* tile;
  };
  std::vector<Entry> cells;
  // Tiles are keyed by world position, where rows run downwards, so y is negated: a tile at (3,
  // -2) is column 3, row 2. References whose tile is gone are skipped.
  for (const auto& [pos, ref] : grid->tiles())
    if (Tile* t = ref.get()) cells.push_back({int(pos.x), int(-pos.y), t});
  // Sorting by row and then column makes the output independent of the order in which the
  // container is walked: column 5 of row 0 comes before column 0 of row 1.
  std::sort(cells.begin(), cells.end(),
            [](const Entry& x, const Entry& y) { return x.row != y.row ? x.row < y.row : x.c < y.c; });
  Trace::Event tiles = Trace::Event::array();
  for (const Entry& e : cells) {
    // A null result means the tile is not grass; it sets "kind" to "obstacle" and also guards the
    // hint lookup below.
    auto* grass = dynamic_cast<GrassTile*>(e.tile);
    BaseUnit* unit = BaseUnit::On(e.tile);
    tiles.push_back({{"cell", {e.c, e.row}},
                     {"kind", grass ? "grass" : "obstacle"},
                     {"look", e.tile->renderer() ? e.tile->renderer()->sprite.name : std::string()},
                     {"walkable", e.tile->Walkable()},
                     {"count", e.tile->highLightID()},
                     {"overlay", e.tile->overlayShown()},
                     {"hint", grass && grass->isShowedHint()},
                     {"unit", unit ? Trace::Event(unit->gameObject()->name()) : Trace::Event(nullptr)}});
  }
  Trace::Event spawns = Trace::Event::array();
  // Each spawn is written as [code, column, row]. cell() is used as it stands, without the sign
  // change that the tile keys need.
  for (const auto& [code, ref] : grid->_heroSpawn)
    if (GrassTile* t = ref.get()) {
      Vec2 cell = t->cell();
      spawns.push_back({code, int(cell.x), int(cell.y)});
    }
  Trace::Event camera = Trace::Event::array();
  // Without a main camera the "camera" entry stays an empty array.
  if (Camera* cam = r.engine().mainCamera()) {
    Vec3 p = cam->transform()->position();
    camera = {p.x, p.y, cam->orthographicSize};
  }
  Trace::Event board{{"tiles", tiles}, {"spawns", spawns}, {"camera", camera}};
  // This must run before Emit, as it adds its keys to the same event. play cannot be null here,
  // because the grid was reached through it.
  AddHeroBarDump(*play, board);  // units and the hero bar
  r.engine().trace().Emit("board", board);
  return true;
}

}  // namespace

// Binds each script word to its function, then lets the editor, hero bar and layout groups add
// their own words to the same runner.
void RegisterGameCommands(ScriptRunner& runner) {
  runner.Register("click", Click);
  runner.Register("level", Level);
  runner.Register("tap", Tap);
  runner.Register("hold", Hold);
  runner.Register("dump", Dump);
  RegisterEditorCommands(runner);
  RegisterHeroBarCommands(runner);
  RegisterLayoutCommand(runner);
}

}  // namespace gg
