// Reading unit definitions and skeleton timings for the battle rules.
#include "rules/RuleBook.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/CellCode.h"
#include "platform/AtomicFile.h"
#include "platform/JsonNode.h"
#include "platform/SkeletonData.h"

namespace gg::rules {

namespace fs = std::filesystem;

namespace {

// Turns unit JSON files and the skeletons they name into UnitRules, then answers lookups by unit
// ID. Load gathers the skeleton texts first and hands each unit file to Add, which checks the
// fields in turn and asks Timing for the animations. Units and timings live in deques because the
// maps, and the UnitRules themselves, hold plain pointers to the elements, and push_back on a
// deque leaves those valid. A definition that fails leaves a message and Load goes on to the next
// file. The empty list below lets Enemies and Citizens return a reference even for an unknown ID.
const std::vector<const UnitRules*> kNone;

std::string ReadText(const fs::path& path) { return ReadWholeFile(path).value_or(""); }

// The match is exact, including case. For an unknown name *out keeps its value, and Add turns the
// false into an error.
bool ParseScript(const std::string& name, Script* out) {
  static const std::pair<const char*, Script> kScripts[] = {
      {"HeroSkillBase", Script::Base}, {"VoruzoSkill", Script::Voruzo},         {"DarorSkill", Script::Daror},
      {"DodidSkill", Script::Dodid},   {"ViduzozavSkill", Script::Viduzozav}, {"VazuvSkill", Script::Vazuv}};
  for (const auto& [n, s] : kScripts)
    if (name == n) {
      *out = s;
      return true;
    }
  return false;
}

// The skill pattern: directions of whole-cell [x, y] offsets.
bool ParsePattern(const std::string& text, std::vector<std::vector<Offset>>* out, std::string* error) {
  // No text means no directions, which is not an error here; Add refuses such a hero afterwards
  // with a message of its own.
  if (text.empty()) return true;
  std::string parseError;
  JsonNode root = JsonNode::Parse(text, &parseError);
  if (!root.IsArray()) {
    *error = "fakeJson: not a list of directions" + (parseError.empty() ? "" : " (" + parseError + ")");
    return false;
  }
  for (size_t d = 0; d < root.Count(); ++d) {
    JsonNode dir = root[d];
    if (!dir.IsArray()) {
      *error = "fakeJson: direction " + std::to_string(d) + " is not a list of cells";
      return false;
    }
    // The text [[[1,0],[2,0]],[[0,1]]] gives two directions, the first with two offsets and the
    // second with one. An empty inner list still becomes a direction, one without cells.
    std::vector<Offset> cells;
    for (size_t c = 0; c < dir.Count(); ++c) {
      JsonNode cell = dir[c];
      if (!cell.IsArray() || cell.Count() != 2 || !cell[0].IsNumber() || !cell[1].IsNumber()) {
        *error = "fakeJson: direction " + std::to_string(d) + ", cell " + std::to_string(c) + ": expected [x, y]";
        return false;
      }
      const float x = cell[0].AsFloat(), y = cell[1].AsFloat();
      // The numbers are read as floats, so 2.0 passes and becomes 2, while 1.5 differs from its
      // rounded value 2 and is refused instead of being cut to 1 by the cast below.
      if (x != std::round(x) || y != std::round(y)) {
        *error = "fakeJson: direction " + std::to_string(d) + ", cell " + std::to_string(c) + ": not a whole cell";
        return false;
      }
      cells.push_back({int(x), int(y)});
    }
    out->push_back(std::move(cells));
  }
  return true;
}

}  // namespace

// Returns a book even when the folder is missing or files fail, so a caller has to look at
// errors() to tell an empty book from a complete one.
std::shared_ptr<const RuleBook> RuleBook::Load(const std::string& contentDir, float dt) {
  auto book = std::make_shared<RuleBook>(dt);
  const fs::path units = fs::path(contentDir) / "units";
  const fs::path skeletons = fs::path(contentDir) / "skeletons";
  std::error_code ec;
  if (!fs::is_directory(units, ec)) {
    book->errors_.push_back("no unit folder " + units.string());
    return book;
  }
  // Keyed by file name without extension, which is what spineInfo.dataAsset is matched against.
  // Without a skeleton folder the map stays empty and no unit can pass that lookup in Add.
  std::map<std::string, std::string> skeletonTexts;
  if (fs::is_directory(skeletons, ec))
    for (const auto& entry : fs::directory_iterator(skeletons, ec))
      if (entry.path().extension() == ".json") skeletonTexts[entry.path().stem().string()] = ReadText(entry.path());
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(units, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory iteration has no guaranteed order. Sorting fixes which of two heroes with one ID
  // wins, and the order of kinds that share an enemy or citizen ID, whose first entry the search
  // relies on.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::string error;
    if (!book->Add(ReadText(f), "units/" + f.filename().string(), skeletonTexts, &error)) book->errors_.push_back(error);
  }
  return book;
}

// Finds or builds the timing of one animation. The key is skeleton name plus animation name, so
// units sharing a skeleton share the timing, and the skeleton text is parsed only when the key is
// new. Failures return null with *error set and are not remembered, so asking again parses again.
const AnimationTiming* RuleBook::Timing(const std::string& skeletonJson, const std::string& skeletonName,
                                        const std::string& anim, std::string* error) {
  const std::string key = skeletonName + "/" + anim;
  if (auto it = timingByKey_.find(key); it != timingByKey_.end()) return it->second;
  std::string parseError;
  std::shared_ptr<SkeletonData> data = SkeletonData::Parse(skeletonJson, skeletonName, &parseError);
  if (!data) {
    *error = "skeleton '" + skeletonName + "': " + parseError;
    return nullptr;
  }
  const AnimationData* a = data->FindAnimation(anim);
  if (!a) {
    *error = "skeleton '" + skeletonName + "' has no animation '" + anim + "'";
    return nullptr;
  }
  std::vector<AnimationTiming::Event> events;
  for (const AnimationEvent& e : a->events) events.push_back({e.time, e.name});
  // The event times are converted with the book's own dt_, so timings from books with different
  // frame times must not be mixed.
  timings_.push_back(AnimationTiming::Of(a->duration, events, dt_));
  timingByKey_[key] = &timings_.back();
  return &timings_.back();
}

// Builds the unit in a local and stores it only after the last check, so a refused definition
// leaves the units and ID maps as they were. Timings made before the failure do stay cached, which
// is harmless to later units since they are keyed by name.
bool RuleBook::Add(const std::string& unitJson, const std::string& file,
                   const std::map<std::string, std::string>& skeletons, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = file + ": " + what;
    return false;
  };
  std::string parseError;
  JsonNode root = JsonNode::Parse(unitJson, &parseError);
  if (!root.IsObject()) return fail("not a unit definition" + (parseError.empty() ? "" : ": " + parseError));
  UnitRules u;
  u.file = file;
  const std::string faction = root["Faction"].AsString();
  if (faction == "Hero") u.side = Side::Hero;
  else if (faction == "Enemy") u.side = Side::Enemy;
  else if (faction == "Citizen") u.side = Side::Citizen;
  else return fail("Faction: unknown faction '" + faction + "'");
  const std::string component = root["component"].AsString();
  if (component == "BaseHero" || component == "Hero1") u.hitKind = HitKind::Hero;
  else if (component == "BaseEnemy" || component == "Enemy1") u.hitKind = HitKind::Enemy;
  else if (component == "BaseUnit") u.hitKind = HitKind::Plain;
  else return fail("component: unknown component kind '" + component + "'");
  // The hero faction and a hero component must come together or not at all. Enemies and citizens
  // may carry either the enemy or the plain component.
  if ((u.side == Side::Hero) != (u.hitKind == HitKind::Hero)) return fail("component: " + component + " does not suit faction " + faction);
  if (!root["ID"].IsInteger()) return fail("ID: missing");
  u.id = root["ID"].AsInt();
  u.name = root["nameHero"].AsString();
  // A missing maxHp counts as 1, while an explicit 0 or a negative number is refused.
  u.maxHp = root["maxHp"].AsInt(1);
  if (u.maxHp < 1) return fail("maxHp: must be 1 or more");
  const std::string skeletonName = root["spineInfo"]["dataAsset"].AsString();
  auto sk = skeletons.find(skeletonName);
  if (sk == skeletons.end()) return fail("spineInfo.dataAsset: no skeleton '" + skeletonName + "'");
  JsonNode skill = root["skillOfChar"];
  std::string why;
  // Leaves its message in why on failure; whether the null is fatal is decided at each call below.
  auto timing = [&](const std::string& anim) { return Timing(sk->second, skeletonName, anim, &why); };

  if (u.side == Side::Hero) {
    if (!ParseScript(root["skillScript"].AsString(), &u.script))
      return fail("skillScript: unknown skill script '" + root["skillScript"].AsString() + "'");
    u.delaySingleTile = skill["delaySingleTile"].AsFloat(0);
    u.delayActionDone = skill["delayActionDone"].AsFloat(0);
    u.isObstacle = skill["isObstacle"].AsBool(true);
    u.canChangeDirection = skill["canChangeDirection"].AsBool(true);
    u.requireDeactiveModel = skill["requireDeactiveModel"].AsBool(false);
    if (!ParsePattern(skill["fakeJson"].AsString(), &u.directions, &why)) return fail("skillOfChar." + why);
    if (u.directions.empty()) return fail("skillOfChar.fakeJson: a hero's skill needs at least one direction");
    if (!(u.skill = timing(skill["startSkillAnim"].AsString()))) return fail(why);
    // The end animation is optional, but once named it has to exist in the skeleton.
    const std::string end = skill["endSkillAnim"].AsString();
    if (!end.empty() && !(u.skillEnd = timing(end))) return fail(why);
    if (!(u.stun = timing("stun"))) return fail(why);
    // The result is not checked: a hero without this animation is still accepted, with a null
    // pointer here.
    u.die = timing("die");  // heroes never die
  } else {
    if (!(u.die = timing("die"))) return fail(why);
    // The reverse of the hero case: die is required and stun may be null, so code using stun on
    // these units must check it.
    u.stun = timing("stun");
  }
  units_.push_back(std::move(u));
  const UnitRules* stored = &units_.back();
  // emplace keeps an existing entry, so a later hero with the same ID is stored but not reachable
  // by ID. Enemies and citizens collect all their definitions instead.
  if (stored->side == Side::Hero) heroes_.emplace(stored->id, stored);  // the first file wins, as in the bar
  else if (stored->side == Side::Enemy) enemies_[stored->id].push_back(stored);
  else citizens_[stored->id].push_back(stored);
  return true;
}

const UnitRules* RuleBook::Hero(int id) const {
  auto it = heroes_.find(id);
  return it == heroes_.end() ? nullptr : it->second;
}

const std::vector<const UnitRules*>& RuleBook::Enemies(int id) const {
  auto it = enemies_.find(id);
  return it == enemies_.end() ? kNone : it->second;
}

const std::vector<const UnitRules*>& RuleBook::Citizens(int id) const {
  auto it = citizens_.find(id);
  return it == citizens_.end() ? kNone : it->second;
}

// Codes that name no unit count as known, so the level reader's check turns down only unit codes
// without a definition.
bool RuleBook::Knows(int code) const {
  const int id = CellCode::UnitId(code);
  switch (CellCode::KindOf(code)) {
    case CellKind::Enemy: return !Enemies(id).empty();
    case CellKind::Citizen: return !Citizens(id).empty();
    case CellKind::HeroSpawn: return Hero(id) != nullptr;
    default: return true;
  }
}

}  // namespace gg::rules
