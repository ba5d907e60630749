// The level editor's controller: grid generation, painting, the level text, saving and
// the restore of the stored level.
#include "editor/MapGenerate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "editor/EditorGridFit.h"
#include "editor/EditorGridText.h"
#include "editor/EditorLevelFile.h"
#include "editor/EditorSizeText.h"
#include "editor/EditorSolveStatus.h"
#include "editor/LevelName.h"
#include "frame/LevelFileName.h"
#include "frame/CellCode.h"
#include "frame/LevelText.h"
#include "platform/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/PageLink.h"
#include "platform/JsonNode.h"
#include "platform/Prefs.h"
#include "platform/RefRemapper.h"
#include "platform/Resources.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace gg {

namespace fs = std::filesystem;

namespace {

// Runs a grid of cells whose object names hold their codes: painting renames a cell, and the level
// text is read back from the names. Start rebuilds the grid from the stored text, while
// StartGenMap replaces it with grass. Saving and playing store the text under this same key, which
// is how a board returns when the editor starts again. width, height and _tilesManager must change
// together, because the text is built from all three.
constexpr const char* kStoredLevelKey = "dataMap";
// A cell whose stored code has no palette picture: a plain box that keeps the code.
constexpr Color kUnknownCell{0.55f, 0.55f, 0.6f, 1};

}  // namespace

int MapGenerate::ReadInt(const std::string& text) { return EditorSizeText::Read(text); }

// The text is kept and traced even when there is no line to show it.
void MapGenerate::Notice(const std::string& text) {
  notice_ = text;
  if (Text* line = notiText.get()) line->text = text;
  engine()->trace().Emit("editor", {{"text", text}});
}

bool MapGenerate::TypingInAField() const {
  for (const Ref<InputField>& f : {_inputWidth, _inputHeight, _inputName})
    if (f && f->isFocused()) return true;
  return false;
}

void MapGenerate::Start() {
  // A save killed before its rename leaves "<name>.json.tmp.XXXXXX" behind; the game is
  // the only writer of its levels folder, so any found now is stale.
  RemoveStaleTemporaries(LevelsFolder(engine()->resources().dataFolder()), [](std::string_view target) {
    // The length test leaves out a target named just ".json", which has no level name in front.
    return target.size() > 5 && target.substr(target.size() - 5) == ".json";
  });
  // The palette list must be filled before the restore, which looks up its pictures there. Slot
  // boxes are Images too, but their names start with "slot ", so a search by code passes them by.
  imageButtons.clear();
  if (GameObject* palette = buttonManager.get())
    for (Image* image : palette->GetComponentsInChildren<Image>(true)) imageButtons.push_back(image);
  RestoreStoredLevel();
}

void MapGenerate::RestoreStoredLevel() {
  const std::string stored = engine()->prefs().GetString(kStoredLevelKey);
  if (stored.empty()) return;
  LayOut(stored, kStoredLevelKey, "the stored level");
}

bool MapGenerate::LayOut(const std::string& text, const std::string& name, const std::string& what) {
  JsonNode rows;
  std::string error;
  if (!LevelText::Parse(text, name, &rows, &error)) {
    Notice(what + " was not laid out: " + error);
    return false;
  }
  ClearGrid();
  // As wide as the longest row; a shorter row ends in no-cell places.
  const int columns = LevelText::Width(rows);
  height = int(rows.Count());
  width = columns;
  FitCells(columns, height);
  if (height == 0) return true;
  if (InputField* f = _inputWidth.get()) f->SetTextWithoutNotify(std::to_string(width));
  if (InputField* f = _inputHeight.get()) f->SetTextWithoutNotify(std::to_string(height));
  std::string firstUnknown;
  int unknown = 0;
  for (int r = 0; r < height; ++r) {
    std::vector<Ref<Image>> row;
    const JsonNode cells = rows[size_t(r)];
    for (int c = 0; c < int(cells.Count()); ++c) {
      const int code = cells[size_t(c)].AsInt();
      const std::string name = std::to_string(code);
      const bool plain = CellCode::KindOf(code) == CellKind::Plain;
      Image* picture = plain ? nullptr : PalettePicture(name);
      Image* cell = MakeCell(name, plain ? _grassTile : picture ? picture->sprite : Sprite{});
      if (!cell) continue;
      if (!plain && !picture) {
        // Kept under its code, so saving writes the level back unchanged.
        cell->color = kUnknownCell;
        if (unknown++ == 0)
          firstUnknown = "code " + name + " (row " + std::to_string(r) + ", column " + std::to_string(c) + ")";
      }
      row.push_back(cell);
    }
    for (int c = int(cells.Count()); c < columns; ++c)
      if (Image* none = MakeCell(kNoCell, Sprite{})) row.push_back(none);
    _tilesManager.push_back(std::move(row));
  }
  if (unknown > 0)
    Notice(what + " has " + std::to_string(unknown) + " cell" + (unknown == 1 ? "" : "s") +
           " with no palette picture, first " + firstUnknown + "; shown plain, code kept");
  return true;
}

void MapGenerate::StartGenMap() {
  Notice("Start generate map!");
  ClearGrid();
  int w = ReadInt(_inputWidth ? _inputWidth->text() : std::string());
  int h = ReadInt(_inputHeight ? _inputHeight->text() : std::string());
  // 0 is also what an empty or unreadable field gives, so such a field counts as 1.
  if (w == 0) w = 1;
  if (h == 0) h = 1;
  // The grid is made at least as wide as it is high: 3 by 5 becomes 5 by 5, while 8 by 5 stays.
  if (w < h) w = h;
  // Taken after the widening and before the cut, since the cut sizes no longer show that anything
  // was reduced.
  const bool limited = w > kMaxSize || h > kMaxSize;
  w = std::min(w, kMaxSize);
  h = std::min(h, kMaxSize);
  width = w;
  height = h;
  FitCells(width, height);
  for (int r = 0; r < height; ++r) {
    std::vector<Ref<Image>> row;
    for (int c = 0; c < width; ++c)
      if (Image* cell = MakeCell(std::to_string(CellCode::kPlain), _grassTile)) row.push_back(cell);
    _tilesManager.push_back(std::move(row));
  }
  const std::string most = std::to_string(kMaxSize);
  Notice(limited ? "map generate success! (limited to " + most + " x " + most + ", the largest level)"
                 : "map generate success!");
}

void MapGenerate::ClearGrid() {
  if (GridLayoutGroup* g = grid.get())
    for (GameObject* child : g->gameObject()->children()) {
      // Off at once, so this frame's layout and drawing already show only the new grid.
      child->SetActive(false);
      engine()->Destroy(child);
    }
  // New rows are appended, so old ones left here would come first in the level text.
  _tilesManager.clear();
}

// Gives null when the template or the grid is missing, and the callers then leave the cell out of
// the row.
Image* MapGenerate::MakeCell(const std::string& name, const Sprite& picture) {
  Image* tpl = tile_prefab.get();
  GridLayoutGroup* g = grid.get();
  if (!tpl || !g) return nullptr;
  // The grid's layout places the cell; the template's own place is only a starting point.
  GameObject* copy = engine()->Instantiate(tpl->gameObject(), g->gameObject());
  if (!copy) return nullptr;
  // The name is the cell's code, and it is what the level text writes.
  copy->SetName(name);
  auto* image = copy->GetComponent<Image>();
  if (image) {
    image->sprite = picture;
    image->color = name == kNoCell ? kNoCellColor : Color::White();
  }
  return image;
}

// Null clears the brush: the preview turns fully transparent and ChangeTypeTile then paints
// nothing.
void MapGenerate::setCurrentTile(Image* picture) {
  _currentTile = picture;
  if (Image* preview = _currentTilePreview.get()) {
    preview->sprite = picture ? picture->sprite : Sprite{};
    preview->color = picture ? Color::White() : Color{1, 1, 1, 0};
  }
}

void MapGenerate::ChangeTypeTile(Image* image) {
  Image* current = _currentTile.get();
  // Cells also report the pointer entering them, so without the button test merely moving across
  // the grid would paint it.
  if (!image || !current || !engine()->input().GetButton()) return;
  image->sprite = current->sprite;
  image->color = current->gameObject()->name() == kNoCell ? kNoCellColor : Color::White();
  // Renaming is what changes the level; the picture and colour only show it.
  image->gameObject()->SetName(current->gameObject()->name());
}

void MapGenerate::FitCells(int columns, int rows) {
  if (GridLayoutGroup* g = grid.get()) EditorGridFit::Fit(*g, columns, rows);
}

std::string MapGenerate::BuildLevelText() const { return EditorGridText::Build(_tilesManager, width, height); }

std::string MapGenerate::UnwritableCell() const {
  if (std::string gap = EditorGridText::Unwritable(_tilesManager, width, height); !gap.empty()) return gap;
  int heroes = 0;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const Image* cell = Cell(c, r);
      const std::string& name = cell ? cell->gameObject()->name() : std::string();
      int code = 0;
      if (!name.empty() && std::from_chars(name.data(), name.data() + name.size(), code).ec == std::errc() &&
          CellCode::KindOf(code) == CellKind::HeroSpawn)
        ++heroes;
    }
  if (heroes > LevelText::kMaxHeroes)
    return std::to_string(heroes) + " hero spawn cells: a level holds at most " + std::to_string(LevelText::kMaxHeroes) +
           " heroes";
  return {};
}

// Takes the column first, though the cells are stored by row. The column is tested against that
// row's own length, and a place outside the grid gives null.
Image* MapGenerate::Cell(int column, int row) const {
  if (row < 0 || column < 0 || size_t(row) >= _tilesManager.size()) return nullptr;
  const auto& cells = _tilesManager[size_t(row)];
  return size_t(column) < cells.size() ? cells[size_t(column)].get() : nullptr;
}

Image* MapGenerate::PalettePicture(const std::string& code) const {
  for (const Ref<Image>& picture : imageButtons)
    if (Image* p = picture.get(); p && p->gameObject()->name() == code) return p;
  return nullptr;
}

namespace {

// The smallest listed stage number above `number` when `number` itself is not listed (a new
// stage that would take its place in the level list), else nothing.
std::optional<long> StageMovedBy(const Resources& resources, long number) {
  std::optional<long> moved;
  for (const fs::path& file : resources.ListFiles("Levels", {".json"})) {
    long listed = 0;
    if (LevelFileName::Read(file.stem().string(), &listed) != LevelFileName::Kind::Stage) continue;
    if (listed == number) return std::nullopt;
    if (listed > number && (!moved || listed < *moved)) moved = listed;
  }
  return moved;
}

}  // namespace

void MapGenerate::SaveItemInfo() {
  const std::string name = _inputName ? _inputName->text() : std::string();
  if (const std::string gap = UnwritableCell(); !gap.empty()) {
    Notice("save map error: \n" + gap);
    return;
  }
  const std::string text = BuildLevelText();
  engine()->prefs().SetString(kStoredLevelKey, text);

  std::string why;
  if (!IsSafeLevelName(name, &why)) {
    Notice("save map error: \n" + why);
    return;
  }
  const LevelFileName::Kind kind = LevelFileName::Read(name);
  if (kind == LevelFileName::Kind::LeadingZero) {
    const std::string stage = LevelFileName::Canonical(name);
    Notice("save map error: \nthe level name \"" + name + "\" is stage " + stage +
           " written with leading zeros; one number is one stage, so save it as " + stage);
    return;
  }
  // The level list, the stored progress ("Level") and the solved marks ("Solved") count stages
  // by their place in the list: a new stage number below a listed one moves every later stage
  // one place on, so a player's progress would point at other levels. Saved only when asked
  // twice for the same name; a stage already listed is replaced in its place.
  long number = 0;
  if (LevelFileName::Read(name, &number) == LevelFileName::Kind::Stage && confirmedShift_ != name)
    if (const std::optional<long> moved = StageMovedBy(engine()->resources(), number)) {
      confirmedShift_ = name;
      Notice("the level name \"" + name + "\" is a new stage before stage " + std::to_string(*moved) +
             ": every stage from there moves one place on, and players' progress and solved marks with them; "
             "press Save again to save it anyway");
      return;
    }
  // A level no deployment wins is saved only when asked twice for the same board.
  const EditorSolveStatus* search = solvability.get();
  if (search && search->KnownUnsolvable(text) && confirmedUnsolvable_ != text) {
    confirmedUnsolvable_ = text;
    Notice("no winning deployment: press Save again to save it anyway");
    return;
  }
  fs::path file;
  std::string error;
  if (!EditorLevelFile::Write(LevelsFolder(engine()->resources().dataFolder()), name, text, &file, &error)) {
    Notice("save map error: \n" + error);
    return;
  }
  // The level's name, not the file's path: the folder is the game's own business.
  const std::string saved = "Saved \"" + name + "\"";
  if (kind == LevelFileName::Kind::Stage) {
    Notice(saved);
  } else {
    Notice(saved + "\nnot in the level list: only a stage number (such as 13) is listed");
  }
}

void MapGenerate::CopyLink() {
  std::string link, error;
  if (CopyLevelLink(BuildLevelText(), &link, &error))
    Notice("Level link copied");
  else
    Notice("copy link error: \n" + error);
}

void MapGenerate::Update() {
  if (engine()->input().GetKeyDown("space") && !TypingInAField()) PlayTest();
}

void MapGenerate::PlayTest() {
  if (const std::string gap = UnwritableCell(); !gap.empty()) {
    Notice("cannot play it: " + gap);
    return;
  }
  engine()->prefs().SetString(kStoredLevelKey, BuildLevelText());
  engine()->scenes().LoadScene(1);
}

// A Ref added to this class needs a line here too, or it would go on pointing at the object it
// named before the remap. Refs held in lists are mapped one by one.
void MapGenerate::RemapRefs(RefRemapper& map) {
  map(grid);
  map(tile_prefab);
  map(_currentTilePreview);
  map(notiText);
  map(_currentTile);
  map(_inputWidth);
  map(_inputHeight);
  map(_inputName);
  map(buttonManager);
  map(solvability);
  for (auto& picture : imageButtons) map(picture);
  for (auto& row : _tilesManager)
    for (auto& cell : row) map(cell);
}

}  // namespace gg
