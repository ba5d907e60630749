// Board generation, clearing, camera framing, random objects and lookups.
#include "board/GridManager.h"
#include "services/FirebaseManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "board/GrassTile.h"
#include "board/MountainTile.h"
#include "board/Tile.h"
#include "frame/Collaborator.h"
#include "frame/FxPooling.h"
#include "frame/GameManager.h"
#include "frame/LevelText.h"
#include "frame/LevelCatalogue.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/RefRemapper.h"
#include "platform/SpriteRenderer.h"
#include "units/BaseUnit.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

// Whether the unit manager has a kind for the unit a cell code names. Without a unit manager
// (a board on its own) every code is taken.
LevelText::UnitCheck UnitKinds() {
  UnitManager* units = UnitManager::Instance();
  if (!units) return {};
  return [units](int code) {
    auto has = [](const std::vector<UnitInfoPtr>& kinds, int id) {
      return std::any_of(kinds.begin(), kinds.end(), [id](const UnitInfoPtr& u) { return u && u->ID == id; });
    };
    switch (CellKindOf(code)) {
      case CellKind::Enemy: return has(units->enemiesInfos, code);
      case CellKind::Citizen: return has(units->citizenInfos, code - 1000);
      case CellKind::HeroSpawn: return units->getHeroData(code) != nullptr;
      default: return true;
    }
  };
}

}  // namespace

size_t GridManager::CellHash::operator()(Vec2 p) const {
  // Cells are whole numbers; adding 0 turns -0 into +0 so equal keys hash alike.
  int64_t x = std::llround(double(p.x + 0.0f)), y = std::llround(double(p.y + 0.0f));
  return std::hash<int64_t>()(x * 1000003 + y);
}

void GridManager::Awake() { instance_ = this; }

void GridManager::Announce(const PlayEventData& event) {
  if (PlayEvents* hub = events.get()) return hub->Announce(event);
  engine()->log().ErrorOnce("PlayEvents == null (GridManager.events)");
}

void GridManager::RemapRefs(RefRemapper& m) {
  m(_walkableTile);
  m(_obstacleTile);
  m(_emptyTile);
  m(_cam);
  m(_randomObject);
  for (auto& s : _heroSpawn) m(s.second);
  for (auto& o : _objOnMap) m(o);
  for (auto& [pos, tile] : _tiles) m(tile);
  m(_selectedTile);
}

bool GridManager::ReadLevel(const std::string& text, const std::string& name, JsonNode* out) {
  std::string error;
  if (LevelText::Parse(text, name, out, &error, UnitKinds())) return true;
  engine()->log().Error(error);
  return false;
}

bool GridManager::LoadDataLevel(std::string* notice) {
  Engine& e = *engine();
  const LevelCatalogue* levels = Found(e, catalogue.get());
  const int selected = levels ? levels->selectedLevel() : 0;
  if (FirebaseManager* analytics = Found(e, FirebaseManager::Instance()))
    analytics->LogFireBase("start_level", "level_start", selected);

  // The stored override replaces whichever level is selected; a broken one is ignored, so it
  // cannot break every level.
  JsonNode level;
  bool haveLevel = false;
  // A level opened from a link wins over the stored one for this run only.
  const std::string& link = e.config().levelLink;
  bool fromLink = false;
  if (!link.empty()) {
    haveLevel = fromLink = ReadLevel(link, "the level link", &level);
    if (!haveLevel) {
      e.log().Error("The level from the link is ignored");
      if (notice) *notice = "The level in the link is broken; playing the chosen one.";
    }
  }
  const std::string dataMap = haveLevel ? std::string() : e.prefs().GetString("dataMap", "");
  if (!dataMap.empty()) {
    haveLevel = ReadLevel(dataMap, "dataMap", &level);
    if (!haveLevel) {
      e.log().Error("The stored level \"dataMap\" is ignored");
      if (notice) *notice = "The edited level is broken; playing the chosen one.";
    }
  }
  if (!haveLevel) {
    const TextAsset* asset = levels ? levels->currentLevelJson() : nullptr;
    if (!asset) {
      e.log().Error("No level " + std::to_string(selected + 1) + " to load");
      if (notice) *notice = "There is no level to play.";
      return false;
    }
    if (!ReadLevel(asset->text, asset->file.filename().string(), &level)) {
      if (notice) *notice = "Stage " + std::to_string(selected + 1) + " is broken and cannot be played.";
      return false;
    }
  }

  DestroyGrid();
  // A linked level is someone's own level too: like "dataMap", it stands in for the stage.
  _ownLevel = fromLink || (!dataMap.empty() && haveLevel);
  GenerateGrid(level);
  GenObjRandom();
  return true;
}

void GridManager::DestroyGrid(const std::function<void()>& onDone) {
  for (ObjRef& o : _objOnMap)
    if (GameObject* g = o.get()) g->SetActive(false);
  _objOnMap.clear();
  for (auto& [pos, tile] : _tiles)
    if (Tile* t = tile.get()) t->gameObject()->SetActive(false);
  _tiles.clear();
  _ownLevel = false;
  if (onDone) onDone();
}

void GridManager::GenerateGrid(const JsonNode& dataMap) {
  Engine& e = *engine();
  FxPooling* pool = Found(e, FxPooling::Instance());
  UnitManager* units = Found(e, UnitManager::Instance());
  _heroSpawn.clear();
  _levelText = dataMap.Dump();
  _width = int(dataMap[0].Count());
  _height = int(dataMap.Count());
  _tiles = TileMap{};
  _tiles.reserve(size_t(LevelText::Width(dataMap)) * size_t(_height));
  if (!pool) e.log().Error("FxPooling == null: the board has no tiles");

  for (int r = _height - 1; r >= 0; --r) {
    const JsonNode row = dataMap[size_t(r)];
    const int cells = int(row.Count());
    _width = std::max(_width, cells);
    for (int c = cells - 1; c >= 0; --c) {
      const JsonNode v = row[size_t(c)];
      const Vec2 at{float(c), float(-r)};
      if (v == -1) {
        if (e.random().Range(0, 100) <= 50 && pool && _emptyTile && !_grassMaps.empty()) {
          auto* deco = pool->GetFx<SpriteRenderer>(_emptyTile->gameObject(), at, 0);
          if (deco) {
            deco->sprite = _grassMaps[size_t(e.random().Range(0, int(_grassMaps.size())))];
            _objOnMap.push_back(deco->gameObject());
          }
        }
        continue;
      }
      const Tile* tpl = v == -2 ? static_cast<const Tile*>(_obstacleTile.get()) : _walkableTile.get();
      Tile* tile = pool && tpl ? pool->GetFx<Tile>(tpl->gameObject(), at, 0) : nullptr;
      if (!tile) continue;
      // The tutorial's pointing hand finds its cells by these names.
      tile->gameObject()->SetName("Tile " + std::to_string(r) + " " + std::to_string(c));
      tile->Init();
      _tiles[at] = tile;

      const int n = v.AsInt();
      if (n < -2) {
        if (units) units->CreateEnemies(n, tile);
      }
      if (n > 1000) {
        if (units) units->CreateCitizen(n, tile);
      } else if (n > 0) {
        _heroSpawn.emplace_back(n, dynamic_cast<GrassTile*>(tile));
      }
    }
  }

  FrameCamera();
  const LevelCatalogue* levels = catalogue.get();
  e.trace().Emit("level", {{"index", levels ? levels->selectedLevel() : -1},
                           {"width", _width},
                           {"height", _height}});
  if (GameManager* gm = Found(e, GameManager::Instance())) gm->ChangeState(GameState::SpawnHeroes);
  PlayEventData loaded{PlayEvent::LevelLoaded};
  loaded.level = levels ? levels->selectedLevel() : -1;
  Announce(loaded);
}

BoardFrame GridManager::FrameFor(int width, int height, float aspect) {
  const int k = height - width == 1 ? 3 : 2;
  const float sizeByHeight = float(height + k) / 100.0f * 154.0f * 0.5f;
  const float sizeByWidth = aspect > 0 ? float(width + 1) / aspect * 0.5f : 0;
  BoardFrame f;
  f.size = sizeByHeight >= sizeByWidth ? sizeByHeight : sizeByWidth;
  f.x = width % 2 == 1 ? float(width / 2) : float(width / 2) - 0.5f;
  // For the orthographic camera the top of the screen stands `size` above its centre.
  const float top = f.size;
  f.y = -float(height) * 0.5f - (top / 100.0f * 56.0f * 0.5f - 0.5f);
  return f;
}

void GridManager::FrameCamera() {
  GameObject* camObject = _cam.get();
  Camera* cam = camObject ? camObject->GetComponent<Camera>() : nullptr;
  if (!cam) cam = engine()->mainCamera();
  if (!cam) return;
  if (!camObject) camObject = cam->gameObject();
  Transform* t = camObject->transform();
  t->SetPosition({0, 0, -10});
  BoardFrame f = FrameFor(_width, _height, cam->aspect());
  cam->orthographicSize = f.size;
  const Engine& e = *engine();
  const float top = cam->ScreenToWorldPoint({float(e.screenWidth()), float(e.screenHeight()), 0}).y;
  t->SetPosition({f.x, -float(_height) * 0.5f - (top / 100.0f * 56.0f * 0.5f - 0.5f), -10});
}

void GridManager::GenObjRandom() {
  Engine& e = *engine();
  FxPooling* pool = Found(e, FxPooling::Instance());
  if (!pool || !_randomObject || _objMaps.empty()) return;
  const int n = e.random().Range(3, 5);
  for (int i = 0; i < n; ++i) {
    const Sprite& sprite = _objMaps[size_t(e.random().Range(0, int(_objMaps.size())))];
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
    const float halfW = sprite.widthPx / ppu * 0.5f;
    const float halfH = sprite.heightPx / ppu * 0.5f;
    const int s = e.random().Range(0, 100);
    Vec2 at;
    if (s <= 25) {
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

Tile* GridManager::GetTileAtPosition(Vec2 pos) const {
  auto it = _tiles.find(pos);
  return it == _tiles.end() ? nullptr : it->second.get();
}

Tile* GridManager::RandomFreeWalkableTile() {
  std::vector<Tile*> candidates;
  for (const auto& [pos, ref] : _tiles)
    if (Tile* t = ref.get(); t && t->Walkable() && !t->OccupiedUnit) candidates.push_back(t);
  // A fixed order first, so the draws below do not depend on the map's iteration order.
  std::sort(candidates.begin(), candidates.end(), [](Tile* a, Tile* b) {
    Vec2 pa = a->transform()->position().xy(), pb = b->transform()->position().xy();
    return pa.y != pb.y ? pa.y > pb.y : pa.x < pb.x;
  });
  std::vector<std::pair<float, Tile*>> drawn;
  drawn.reserve(candidates.size());
  for (Tile* t : candidates) drawn.emplace_back(engine()->random().Value(), t);
  std::stable_sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return drawn.empty() ? nullptr : drawn.front().second;
}

Tile* GridManager::GetHeroSpawnTile() { return RandomFreeWalkableTile(); }
Tile* GridManager::GetEnemySpawnTile() { return RandomFreeWalkableTile(); }

Tile* GridManager::selectedTile() const { return _selectedTile.get(); }

}  // namespace gg
