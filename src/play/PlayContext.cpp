// Joins the managers of a game-play scene and takes a level from the catalogue to the board
// (see PlayContext.h).
#include "play/PlayContext.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "board/GridManager.h"
#include "frame/CameraManager.h"
#include "frame/CellCode.h"
#include "frame/Collaborator.h"
#include "frame/FxPooling.h"
#include "frame/GameManager.h"
#include "frame/LevelCatalogue.h"
#include "frame/LevelText.h"
#include "frame/PlayEvents.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "play/GeneratedPlay.h"
#include "services/FirebaseManager.h"
#include "units/HeroBarGhost.h"
#include "units/UnitManager.h"

namespace gg {

void PlayContext::Wire() {
  Engine& e = *engine();
  PlayEvents* hub = Found(e, events.get());
  GridManager* grid = Found(e, board.get());
  UnitManager* roster = Found(e, units.get());
  GameManager* phase = Found(e, state.get());
  FxPooling* pool = Found(e, effects.get());
  if (grid) {
    grid->events = hub;
    grid->state = phase;
    grid->effects = pool;
    grid->SetHand(roster);
  }
  if (roster) {
    roster->events = hub;
    roster->board = grid;
    roster->state = phase;
    roster->effects = pool;
    roster->camera = Found(e, camera.get());
    roster->barGhost = Found(e, barGhost.get());
  }
  if (!hub) return;
  if (SoundManager* s = Found(e, sound.get())) s->Listen(*hub);
  if (roster) roster->Listen(*hub);
}

bool PlayContext::ReadLevel(const std::string& text, const std::string& name, JsonNode* out) {
  // Whether the unit manager has a kind for the unit a cell code names. Without a unit
  // manager (a board on its own) every code is taken.
  LevelText::UnitCheck known;
  if (const UnitManager* roster = units.get()) {
    known = [roster](int code) {
      auto has = [](const std::vector<UnitInfoPtr>& kinds, int id) {
        return std::any_of(kinds.begin(), kinds.end(), [id](const UnitInfoPtr& u) { return u && u->ID == id; });
      };
      const int id = CellCode::UnitId(code);
      switch (CellCode::KindOf(code)) {
        case CellKind::Enemy: return has(roster->enemiesInfos, id);
        case CellKind::Citizen: return has(roster->citizenInfos, id);
        case CellKind::HeroSpawn: return roster->getHeroData(id) != nullptr;
        default: return true;
      }
    };
  }
  std::string error;
  if (LevelText::Parse(text, name, out, &error, known)) return true;
  engine()->log().Error(error);
  return false;
}

PlayContext::LinkState PlayContext::levelLink() {
  if (_linkRead) return _link;
  _linkRead = true;
  const std::string& text = engine()->config().levelLink;
  // An empty link is a broken one too (a "#level=" with nothing after it).
  if (engine()->config().hasLevelLink)
    _link = ReadLevel(text, "the level link", &_linkLevel) ? LinkState::Ready : LinkState::Broken;
  return _link;
}

void PlayContext::DropLink() {
  if (levelLink() != LinkState::Ready) return;
  _link = LinkState::None;
  _linkLevel = JsonNode{};
  engine()->log().Info("The level from the link was put away: the chosen stages play again");
}

bool PlayContext::LoadSelectedLevel(std::string* notice, bool anotherTry) {
  Engine& e = *engine();
  const LevelCatalogue* levels = Found(e, catalogue.get());
  const int selected = levels ? levels->selectedLevel() : 0;
  if (FirebaseManager* analytics = Found(e, FirebaseManager::Instance()))
    analytics->LogFireBase("start_level", "level_start", selected);

  // The stored override replaces whichever level is selected; a broken one is ignored, so it
  // cannot break every level.
  JsonNode level;
  bool haveLevel = false;
  // A generated level stands in for the stage, as someone's own level does: no lessons, no
  // progress.
  if (GeneratedPlay* generatedPlay = generated.get();
      generatedPlay && generatedPlay->mode() != GeneratedPlay::Mode::Campaign) {
    if (!generatedPlay->ready()) {
      if (notice) *notice = generatedPlay->Title() + " is still being made.";
      return false;
    }
    if (!ReadLevel(generatedPlay->levelText(), generatedPlay->Title(), &level)) {
      if (notice) *notice = generatedPlay->Title() + " is broken and cannot be played.";
      return false;
    }
    BuildLevel(level, true, anotherTry);
    generatedPlay->Loaded();
    return true;
  }
  // A level opened from a link wins over the stored one for this run only.
  bool fromLink = false;
  switch (levelLink()) {
    case LinkState::None: break;
    case LinkState::Ready:
      level = _linkLevel;
      haveLevel = fromLink = true;
      break;
    case LinkState::Broken:
      e.log().Error("The level from the link is ignored");
      if (notice) *notice = kBrokenLink;
      break;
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
  // A linked level is someone's own level too: like "dataMap", it stands in for the stage.
  BuildLevel(level, fromLink || (!dataMap.empty() && haveLevel), anotherTry);
  return true;
}

void PlayContext::BuildLevel(const JsonNode& level, bool ownLevel, bool anotherTry) {
  Engine& e = *engine();
  GridManager* grid = Found(e, board.get());
  if (!grid) return;
  UnitManager* roster = Found(e, units.get());
  // Every look of a board is drawn inside LoadDataLevel; repeating the draws repeats them.
  Random& rng = e.random();
  const Random resume = rng;
  const bool repeat = anotherTry && _haveDraws;
  if (repeat) {
    rng = _levelDraws;
  } else {
    _levelDraws = rng;
    _haveDraws = true;
  }
  grid->LoadDataLevel(level, ownLevel, [roster](int code, Tile* tile) {
    if (!roster) return;
    if (CellCode::KindOf(code) == CellKind::Enemy) roster->CreateEnemies(code, tile);
    if (CellCode::KindOf(code) == CellKind::Citizen) roster->CreateCitizen(code, tile);
  });
  if (repeat) rng = resume;
  const LevelCatalogue* levels = catalogue.get();
  const int index = levels ? levels->selectedLevel() : -1;
  e.trace().Emit("level", {{"index", index}, {"width", grid->width()}, {"height", grid->height()}});
  if (GameManager* gm = Found(e, state.get())) gm->ChangeState(GameState::SpawnHeroes);
  PlayEventData loaded{PlayEvent::LevelLoaded};
  loaded.level = index;
  if (PlayEvents* hub = Found(e, events.get())) hub->Announce(loaded);
}

}  // namespace gg
