// The level editor's controller (one per editor scene): generates a grid of cells from the
// typed width and height, paints cells with the chosen palette picture while the pointer
// button is held, and writes the grid out as a level text — into the stored preference
// "dataMap" (which the game then plays in place of the selected level) and, on save, into
// <data folder>/Resources/Levels/<name>.json, where the level catalogue finds it.
//
// The cell kind travels by name: every palette picture's object is named with the cell
// code it paints ("0" grass, "-2" obstacle, "1001" the first villager ...), every cell takes
// the name of the picture painted on it, and the level text is built from the cells' names.
//
// When the scene starts, the level stored under "dataMap" is laid out again, each cell with
// the palette picture of its code, as wide as its longest row: the places past the end of a
// shorter row get "no cell" cells (kNoCell, a palette entry of its own), which the level
// text leaves out again, so every accepted level text is written back as it was read. Space (outside the text fields) stores the grid under
// "dataMap" and opens build index 1, the game-play scene.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "frame/SingletonMono.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace gg {

class EditorSolveStatus;
class GridLayoutGroup;
class Image;
class InputField;
class Text;

class MapGenerate : public ComponentT<MapGenerate, SingletonMono<MapGenerate>> {
 public:
  // A grid larger than this could not be played: the level reader refuses it.
  static constexpr int kMaxSize = 100;
  // The name of a place without a cell, past the end of its row (and of its palette entry),
  // and how it is shown.
  static constexpr const char* kNoCell = "none";
  static constexpr Color kNoCellColor{0.1f, 0.07f, 0.12f, 0.35f};

  int width = 0;   // columns of the grid being edited
  int height = 0;  // rows
  Ref<GridLayoutGroup> grid;        // parent of the cells; its column count is set here
  Ref<Image> tile_prefab;           // the cell template (carries a TileMap)
  Ref<Image> _currentTilePreview;   // shows the chosen palette picture
  Sprite _grassTile;                // the picture of code 0
  Ref<Text> notiText;               // the notice line
  Ref<Image> _currentTile;          // the chosen palette picture, may be absent
  Ref<InputField> _inputWidth, _inputHeight, _inputName;
  ObjRef buttonManager;             // parent of the palette pictures
  std::vector<Ref<Image>> imageButtons;               // every image under buttonManager
  std::vector<std::vector<Ref<Image>>> _tilesManager;  // cells by row, then column
  // The search of the painted board, when the scene has one (a level it proves unwinnable
  // is saved only at the second press).
  Ref<EditorSolveStatus> solvability;

  // A fresh all-grass grid from the width and height fields. Text that is not a whole
  // number reads as 0; 0 becomes 1; a width below the height is raised to the height (the
  // grid is never narrower than tall). Negative sizes are left alone (a negative height
  // gives no rows). Sizes above kMaxSize are lowered to it, with a notice.
  void StartGenMap();
  // Chooses the palette picture to paint with (its object's name is the code).
  void setCurrentTile(Image* picture);
  // Paints one cell with the chosen picture, only while the primary button is held.
  void ChangeTypeTile(Image* image);
  // Stores the level text under "dataMap" and writes it to the levels folder under the
  // typed name. A name that is not a plain file stem (see IsSafeLevelName), or a stage
  // number written with leading zeros ("07": stage 7 is "7"), is refused with a notice and
  // nothing is written; the write replaces the file atomically, so a failed save leaves the
  // previous file whole. The notice names the saved level (Saved "13") —
  // followed, for a name the level list does not show (not a stage number), by a line
  // saying so — or
  // "save map error: \n" and what went wrong. A grid no level text can hold (see
  // UnwritableCell) is refused before anything is stored.
  // A level the editor's search has found no winning deployment for is saved only at the
  // second press for the same board.
  void SaveItemInfo();

  // Copies a link to the page with the grid's level text in it (browser builds) and says
  // so in the notice line: "Level link copied", or why not.
  void CopyLink();

  // Space and the Play button: stores the grid under "dataMap" and opens the game-play scene
  // to play it; a grid no level text can hold is refused with a notice.
  void PlayTest();

  // Rows 0..height-1 of cells 0..width-1, each cell's name as it is:
  // "[[-2,0],[0,0]]", no spaces or line breaks. A row ends at its last cell that is not a
  // no-cell place.
  std::string BuildLevelText() const;
  // Why the grid cannot be written as a level text (a no-cell place with cells after it in
  // its row: a row cannot skip a place; more hero spawn cells than a level holds,
  // LevelText::kMaxHeroes), or empty when it can.
  std::string UnwritableCell() const;
  // The cell at column c, row r; null off the grid.
  Image* Cell(int column, int row) const;
  // The first palette picture named `code`; null when there is none.
  Image* PalettePicture(const std::string& code) const;
  // The notice line's text, as last shown.
  const std::string& notice() const { return notice_; }

  // Integer text as the size fields read it: optional spaces, an optional sign, digits;
  // anything else (and numbers beyond int) reads as 0.
  static int ReadInt(const std::string& text);

  // Sets the column count and sizes the cells so the whole grid fits the grid's box (again
  // when that box changed size).
  void FitCells(int columns, int rows);
  // Replaces the grid with level `text` (named `name` in the reader's messages, `what` in
  // the notices), each cell with its palette picture; false with a notice when refused.
  bool LayOut(const std::string& text, const std::string& name, const std::string& what);
  // The notice line.
  void Notice(const std::string& text);

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemapper& map) override;

 private:
  void ClearGrid();
  Image* MakeCell(const std::string& name, const Sprite& picture);
  void RestoreStoredLevel();
  bool TypingInAField() const;

  std::string notice_;
  std::string confirmedUnsolvable_;  // the unsolvable level text the designer was warned about
  std::string confirmedShift_;  // the new stage name before listed stages the designer was warned about
};

}  // namespace gg
