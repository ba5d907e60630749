// Board generation, clearing, camera framing, random objects and lookups.
#include "board/GridManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "board/BoardCamera.h"
#include "board/CellPreview.h"
#include "board/CellStrikes.h"
#include "board/GrassTile.h"
#include "board/MountainTile.h"
#include "board/OccupantHand.h"
#include "board/Tile.h"
#include "frame/FxPooling.h"
#include "frame/GameManager.h"
#include "frame/CellCode.h"
#include "frame/LevelText.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/RefRemapper.h"
#include "platform/SpriteRenderer.h"

namespace gg {

void GridManager::Awake() {
  instance_ = this;
  // Called for their side effect: each makes its component now if the object has none.
  preview();
  strikes();
}

CellPreview& GridManager::preview() {
  // A component already on the object is taken over before a new one is added, so there are never
  // two made for one board. The board reference is set on every call, which also ties a component
  // that was found rather than made here.
  if (!_preview) {
    _preview = GetComponent<CellPreview>();
    if (!_preview) _preview = gameObject()->AddComponent<CellPreview>();
  }
  _preview->board = this;
  return *_preview;
}

CellStrikes& GridManager::strikes() {
  if (!_strikes) {
    _strikes = GetComponent<CellStrikes>();
    if (!_strikes) _strikes = gameObject()->AddComponent<CellStrikes>();
  }
  _strikes->board = this;
  return *_strikes;
}

// _hand is a plain pointer that cannot tell when its object is gone, so _handOwner is asked first.
OccupantHand* GridManager::hand() const { return _handOwner ? _hand : nullptr; }

void GridManager::Announce(const PlayEventData& event) {
  if (PlayEvents* hub = events.get()) return hub->Announce(event);
  engine()->log().ErrorOnce("PlayEvents == null (GridManager.events)");
}

bool GridManager::InPhase(GameState phase) const {
  if (const GameManager* gm = state.get()) return gm->GameState == phase;
  engine()->log().ErrorOnce("GameManager == null (GridManager.state)");
  return false;
}

void GridManager::RemapRefs(RefRemapper& m) {
  m(_walkableTile);
  m(_obstacleTile);
  m(_emptyTile);
  m(_cam);
  m(_randomObject);
  m(events);
  m(state);
  m(effects);
  m(_handOwner);
  m(_preview);
  m(_strikes);
  for (auto& [kind, tile] : kindTiles) m(tile);
  for (auto& s : _heroSpawn) m(s.second);
  for (auto& o : _objOnMap) m(o);
  for (auto& [pos, tile] : _tiles) m(tile);
  for (auto& tile : _occupiedTiles) m(tile);
}

void GridManager::NoteOccupied(Tile* tile) {
  // The flag on the tile answers "already listed" without searching the list, which keeps each
  // tile in it once.
  if (!tile || tile->_notedOccupied) return;
  tile->_notedOccupied = true;
  _occupiedTiles.push_back(tile);
}

void GridManager::ForgetOccupiedTiles() {
  // The flags are reached through the list, so they are cleared before it is. A pooled tile that
  // kept its flag would be turned away by NoteOccupied on the next board.
  for (Ref<Tile>& ref : _occupiedTiles)
    if (Tile* t = ref.get()) t->_notedOccupied = false;
  _occupiedTiles.clear();
}

void GridManager::LoadDataLevel(const JsonNode& level, bool ownLevel, const UnitSpawn& spawn) {
  DestroyGrid();
  // Set after DestroyGrid, which resets it to false. The random objects come last because they are
  // placed by the width and height that GenerateGrid works out.
  _ownLevel = ownLevel;
  GenerateGrid(level, spawn);
  GenObjRandom();
}

void GridManager::DestroyGrid(const std::function<void()>& onDone) {
  // Objects and tiles are switched off before their lists are emptied, since the lists are how
  // they are found here.
  for (ObjRef& o : _objOnMap)
    if (GameObject* g = o.get()) g->SetActive(false);
  _objOnMap.clear();
  for (auto& [pos, tile] : _tiles)
    if (Tile* t = tile.get()) t->gameObject()->SetActive(false);
  _tiles.clear();
  ForgetOccupiedTiles();
  _ownLevel = false;
  if (onDone) onDone();
}

namespace {

// The level as JSON without spaces, as JsonNode::Dump writes it; written directly when it is
// rows of whole numbers (every accepted level), which a large board would otherwise spend a
// good part of its build on.
std::string CompactLevelText(const JsonNode& level) {
  const nlohmann::json* rows = level.Raw();
  // Anything other than an array of arrays of whole numbers falls back to Dump, here or further
  // down, and the text begun so far is dropped.
  if (!rows || !rows->is_array()) return level.Dump();
  std::string out;
  out.reserve(rows->size() * 8 + 2);
  out += '[';
  // A 64-bit whole number takes at most 20 characters, sign included, so the conversion cannot run
  // out of room.
  char digits[24];
  for (size_t r = 0; r < rows->size(); ++r) {
    const nlohmann::json& row = (*rows)[r];
    if (!row.is_array()) return level.Dump();
    out += r ? ",[" : "[";
    for (size_t c = 0; c < row.size(); ++c) {
      const nlohmann::json& cell = row[c];
      std::to_chars_result done;
      // Unsigned is asked first because the library's is_number_integer is also true for unsigned
      // values, and the largest of those do not fit int64_t.
      if (cell.is_number_unsigned()) done = std::to_chars(digits, digits + sizeof digits, cell.get<uint64_t>());
      else if (cell.is_number_integer()) done = std::to_chars(digits, digits + sizeof digits, cell.get<int64_t>());
      else return level.Dump();
      if (c) out += ',';
      out.append(digits, done.ptr);
    }
    out += ']';
  }
  out += ']';
  return out;
}

// "Tile R C": written into one short string (within the small-string size, so no
// allocation), without the temporaries of concatenation. The row is written short of the
// buffer's end, so the space after it always has room.
std::string TileName(int r, int c) {
  // The digits start at 5, right after "Tile ". Row 2, column 3 gives "Tile 2 3"; two ints of 11
  // characters with the space between them end at 28 of the 32.
  char text[32] = "Tile ";
  char* const end = text + sizeof text;
  char* at = std::to_chars(text + 5, end - 1, r).ptr;
  *at++ = ' ';
  at = std::to_chars(at, end, c).ptr;
  return std::string(text, at);
}

}  // namespace

void GridManager::GenerateGrid(const JsonNode& dataMap, const UnitSpawn& spawn) {
  Engine& e = *engine();
  FxPooling* pool = effects.get();
  _heroSpawn.clear();
  _levelText = CompactLevelText(dataMap);
  // A first value from the top row; the loop below raises it when another row is longer.
  _width = int(dataMap[0].Count());
  _height = int(dataMap.Count());
  _tiles.Reset(_height, LevelText::Width(dataMap));
  ForgetOccupiedTiles();
  if (!pool) e.log().Error("FxPooling == null (GridManager.effects): the board has no tiles");

  // Cells are built from the bottom row up and from right to left: a 2 by 2 level goes (1,1),
  // (1,0), (0,1), (0,0). This sets the order of _heroSpawn, and so of the hints, and the order in
  // which holes and units take their random draws.
  for (int r = _height - 1; r >= 0; --r) {
    const JsonNode row = dataMap[size_t(r)];
    const int cells = int(row.Count());
    _width = std::max(_width, cells);
    for (int c = cells - 1; c >= 0; --c) {
      const int code = row[size_t(c)].AsInt();
      const CellKind kind = CellCode::KindOf(code);
      // Row 2, column 3 stands at (3, -2).
      const Vec2 at{float(c), float(-r)};
      if (!CellCode::HasTile(kind)) {
        DecorateHole(at);
        continue;
      }
      const Tile* tpl = TileTemplateFor(kind);
      Tile* tile = pool && tpl ? pool->GetFx<Tile>(tpl->gameObject(), at, 0) : nullptr;
      if (!tile) continue;
      // The tutorial's pointing hand finds its cells by these names.
      tile->gameObject()->SetName(TileName(r, c));
      tile->board = this;
      tile->Init();
      // Stored before the spawn callback runs, so a lookup of this cell from inside the callback
      // already finds the tile.
      _tiles.Put(r, c, tile);

      if (CellCode::StandsUnit(kind)) {
        if (spawn) spawn(code, tile);
      } else if (kind == CellKind::HeroSpawn) {
        // The cast gives null when the kind's own template is not a grass tile; NextHintCell
        // passes over such an entry.
        _heroSpawn.emplace_back(code, dynamic_cast<GrassTile*>(tile));
      }
    }
  }
  // Framing waits for the loop because only then is _width that of the longest row.
  FrameCamera();
}

const Tile* GridManager::TileTemplateFor(CellKind kind) const {
  // An entry for the kind wins even when its reference is empty: the result is then null and
  // GenerateGrid leaves the cell without a tile, with no fall back to the shared templates.
  if (auto it = kindTiles.find(kind); it != kindTiles.end()) return it->second.get();
  if (CellCode::Walkable(kind)) return _walkableTile.get();
  return _obstacleTile.get();
}

void GridManager::DecorateHole(Vec2 at) {
  Engine& e = *engine();
  FxPooling* pool = effects.get();
  // The draw stands first in the condition, so each hole uses one number even when the pool or the
  // pictures are absent. Results up to 50 get a decoration.
  if (e.random().Range(0, 100) > 50 || !pool || !_emptyTile || _grassMaps.empty()) return;
  if (auto* deco = pool->GetFx<SpriteRenderer>(_emptyTile->gameObject(), at, 0)) {
    deco->sprite = _grassMaps[size_t(e.random().Range(0, int(_grassMaps.size())))];
    _objOnMap.push_back(deco->gameObject());
  }
}

void GridManager::FrameCamera() { BoardCamera::Frame(*engine(), _cam.get(), _width, _height); }

void GridManager::GenObjRandom() {
  Engine& e = *engine();
  FxPooling* pool = effects.get();
  if (!pool || !_randomObject || _objMaps.empty()) return;
  // The upper bound is left out of the range, as the picture index below relies on, so this gives
  // 3 or 4 objects.
  const int n = e.random().Range(3, 5);
  for (int i = 0; i < n; ++i) {
    const Sprite& sprite = _objMaps[size_t(e.random().Range(0, int(_objMaps.size())))];
    // Falls back to 100 pixels a unit, which also avoids dividing by zero. A picture 64 pixels
    // wide is then 0.64 units, with halfW 0.32.
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    const float halfW = sprite.widthPx / ppu * 0.5f;
    const float halfH = sprite.heightPx / ppu * 0.5f;
    // One draw picks the side in roughly equal quarters: above the board, right of it, below it,
    // then left of it.
    const int s = e.random().Range(0, 100);
    Vec2 at;
    if (s <= 25) {
      // Cells are centred on whole numbers, so the top row ends at y 0.5. Adding half the height
      // rests a centred picture's lower edge there: with halfH 0.32 it stands at 0.82.
      at = {float(e.random().Range(0, _width)), halfH + 0.5f};
    } else if (s <= 50) {
      at = {float(_width) + 0.5f + halfW, float(-e.random().Range(0, _height))};
    } else if (s <= 75) {
      at = {float(e.random().Range(0, _width)), -float(_height) - 0.5f - halfH};
    } else {
      at = {-0.5f - halfW, float(-e.random().Range(0, _height))};
    }
    auto* obj = pool->GetFx<SpriteRenderer>(_randomObject->gameObject(), at, 0);
    if (!obj) continue;
    obj->sprite = sprite;
    _objOnMap.push_back(obj->gameObject());
  }
}

Tile* GridManager::GetTileAtPosition(Vec2 pos) const { return _tiles.At(pos); }

Tile* GridManager::RandomFreeWalkableTile() {
  std::vector<Tile*> candidates;
  for (const auto& [pos, ref] : _tiles)
    if (Tile* t = ref.get(); t && t->Walkable() && !t->OccupiedUnit) candidates.push_back(t);
  // A fixed order first, so the draws below do not depend on the map's iteration order.
  std::sort(candidates.begin(), candidates.end(), [](Tile* a, Tile* b) {
    // Reading order: rows run down as y falls, so the higher y comes first, then the smaller x.
    Vec2 pa = a->transform()->position().xy(), pb = b->transform()->position().xy();
    return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
  });
  std::vector<std::pair<float, Tile*>> drawn;
  drawn.reserve(candidates.size());
  // Each free tile gets one random number and the lowest wins: draws of 0.7, 0.2 and 0.5 pick the
  // second tile. The number of draws used therefore depends on how many tiles are free.
  for (Tile* t : candidates) drawn.emplace_back(engine()->random().Value(), t);
  // The stable sort leaves equal draws in reading order, so a tie also has a fixed outcome.
  std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return drawn.empty() ? nullptr : drawn.front().second;
}

Tile* GridManager::GetHeroSpawnTile() { return RandomFreeWalkableTile(); }
Tile* GridManager::GetEnemySpawnTile() { return RandomFreeWalkableTile(); }

// Reads the component directly instead of through preview(), which would make one and cannot be
// called from a const method.
Tile* GridManager::selectedTile() const { return _preview ? _preview->selectedTile() : nullptr; }
void GridManager::SetSelectedTile(Tile* tile) { preview().SetSelectedTile(tile); }
void GridManager::showHighLightedPos(bool isShow) { preview().showHighLightedPos(isShow); }
bool GridManager::AtkTile(Tile* tile) { return strikes().AtkTile(tile); }

GrassTile* GridManager::NextHintCell(int* code) const {
  for (const auto& [id, ref] : _heroSpawn) {
    GrassTile* tile = ref.get();
    // The code does not mark the cell it returns: until the caller shows that cell's hint, the
    // next call answers the same one.
    if (!tile || tile->isShowedHint()) continue;
    if (code) *code = id;
    return tile;
  }
  // Reached when no spawn cell is left to hint; *code then keeps the value it had.
  return nullptr;
}

}  // namespace gg
