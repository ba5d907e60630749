// Reading unit files: every field checked for presence and type, the kinds and IDs checked
// against the faction, the pattern text and effect names checked, the first fault reported.
#include "units/UnitLibrary.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>

#include <nlohmann/json.hpp>

#include "frame/CellCode.h"
#include "platform/Engine.h"
#include "platform/JsonNode.h"
#include "platform/ReaderLog.h"
#include "platform/Resources.h"
#include "units/SkillPattern.h"

namespace gg {

namespace {

// Turns the JSON text of unit files into checked UnitDefinition objects and keeps them sorted by
// name. Parse wraps the root in Fields, whose typed getters hand out values or throw a FieldFault
// carrying the dotted path; ReadDefinition walks the fields and calls ReadSpineInfo and ReadSkill
// for the nested objects. The first fault ends the reading of that file, and Parse turns it into
// one message. Component and faction are read before the rest, since being a hero decides which
// later fields are required. Load and LoadAll go through Add file by file, so a faulty file costs
// only itself.
struct FieldFault {
  std::string field;  // dotted path, "skillOfChar.fakeJson"; empty for the file as a whole
  std::string what;
};

// Being noreturn, it lets callers go on after a check as if the value were good; the throw must
// stay inside Parse's try block, the one place that catches it.
[[noreturn]] void Fail(const std::string& field, const std::string& what) { throw FieldFault{field, what}; }

// At the root the prefix is empty, giving "ID" rather than ".ID"; below it, "spineInfo" and
// "dataAsset" give "spineInfo.dataAsset".
std::string Join(const std::string& prefix, std::string_view key) {
  return prefix.empty() ? std::string(key) : prefix + "." + std::string(key);
}

std::string Index(const std::string& field, size_t i) { return field + "[" + std::to_string(i) + "]"; }

std::string Found(const JsonNode& node) { return "found " + std::string(node.TypeName()); }

// An object's fields, each taken at most once; what was never asked for is unknown.
class Fields {
 public:
  Fields(JsonNode object, std::string prefix) : object_(std::move(object)), prefix_(std::move(prefix)) {
    if (!object_.IsObject()) Fail(prefix_, "expected object, " + Found(object_));
  }

  // Each rejects keys not named in `allowed`; call first.
  void OnlyThese(std::initializer_list<const char*> allowed) const {
    // An absent optional field silently takes its default, so without this check a misspelt key
    // would load as if it had been left out.
    for (const std::string& key : object_.Keys()) {
      bool known = false;
      for (const char* a : allowed) known = known || key == a;
      if (!known) Fail(Join(prefix_, key), "unknown field");
    }
  }

  bool Has(const char* key) const { return object_.Has(key); }
  std::string Path(const char* key) const { return Join(prefix_, key); }

  JsonNode Node(const char* key, bool required) const {
    // An absent key comes back as an empty node, which is a fault only for required fields. The
    // getters below build on this: with required true they return a value or throw, which is why
    // callers may dereference the optional directly.
    JsonNode n = object_[key];
    if (n.IsEmpty() && required) Fail(Path(key), "missing");
    return n;
  }

  std::optional<std::string> String(const char* key, bool required) const {
    JsonNode n = Node(key, required);
    if (n.IsEmpty()) return std::nullopt;
    if (!n.IsString()) Fail(Path(key), "expected string, " + Found(n));
    return n.AsString();
  }
  std::string NonEmptyString(const char* key, bool required) const {
    auto s = String(key, required);
    // Absent and empty differ here: a missing optional field yields an empty string, but one
    // written as "" is refused.
    if (s && s->empty()) Fail(Path(key), "must not be empty");
    return s.value_or("");
  }

  std::optional<int> Int(const char* key, bool required) const {
    JsonNode n = Node(key, required);
    if (n.IsEmpty()) return std::nullopt;
    if (!n.IsInteger()) Fail(Path(key), "expected integer, " + (n.IsNumber() ? "found " + n.Dump() : Found(n)));
    const nlohmann::json& raw = *n.Raw();
    // nlohmann keeps non-negative integers from parsed text as unsigned, so those are compared as
    // uint64_t; read as int64_t first, a huge value could turn negative and slip through.
    // 3000000000 is refused as above INT32_MAX.
    if (raw.is_number_unsigned() ? raw.get<uint64_t>() > uint64_t(INT32_MAX)
                                 : (raw.get<int64_t>() > INT32_MAX || raw.get<int64_t>() < INT32_MIN))
      Fail(Path(key), "out of range, found " + n.Dump());
    return static_cast<int>(raw.get<int64_t>());
  }

  std::optional<float> Number(const char* key, bool required) const {
    JsonNode n = Node(key, required);
    if (n.IsEmpty()) return std::nullopt;
    if (!n.IsNumber()) Fail(Path(key), "expected number, " + Found(n));
    return n.AsFloat();
  }

  std::optional<bool> Bool(const char* key, bool required) const {
    JsonNode n = Node(key, required);
    if (n.IsEmpty()) return std::nullopt;
    if (!n.IsBool()) Fail(Path(key), "expected boolean, " + Found(n));
    return n.AsBool();
  }

  std::optional<Fields> Object(const char* key, bool required) const {
    JsonNode n = Node(key, required);
    if (n.IsEmpty()) return std::nullopt;
    return Fields(n, Path(key));
  }

  JsonNode Array(const char* key, bool required) const {
    JsonNode n = Node(key, required);
    // An absent optional array passes through as an empty node; EffectList and ReadSkill then just
    // loop over its Count().
    if (!n.IsEmpty() && !n.IsArray()) Fail(Path(key), "expected array, " + Found(n));
    return n;
  }

  const JsonNode& node() const { return object_; }

 private:
  JsonNode object_;
  std::string prefix_;
};

std::string CheckedEffectName(const JsonNode& n, const std::string& field) {
  if (!n.IsString()) Fail(field, "expected string, " + Found(n));
  std::string name = n.AsString();
  // Parsed only to test it; the name is kept as written, turn included, so "fx_arrow@90" is stored
  // whole.
  if (!ParseEffectName(name))
    Fail(field, "bad effect name '" + name + "' (expected a picture name, optionally followed by @degrees)");
  return name;
}

std::vector<std::string> EffectList(const Fields& f, const char* key) {
  const JsonNode list = f.Array(key, false);
  std::vector<std::string> out;
  for (size_t i = 0; i < list.Count(); ++i) out.push_back(CheckedEffectName(list[i], Index(f.Path(key), i)));
  return out;
}

// Names come in array order with "or" before the last: two give "A or B", three give "A, B or C".
template <class Kind, class Names>
std::string KindList(const Names& kinds, const char* (*name)(Kind)) {
  std::string out;
  for (size_t i = 0; i < std::size(kinds); ++i) {
    if (i) out += i + 1 == std::size(kinds) ? " or " : ", ";
    out += name(kinds[i]);
  }
  return out;
}

constexpr UnitComponentKind kAllComponents[] = {UnitComponentKind::BaseHero, UnitComponentKind::Hero1,
                                                UnitComponentKind::BaseEnemy, UnitComponentKind::Enemy1,
                                                UnitComponentKind::BaseUnit};
// These two lists only word the messages; IsHeroComponent makes the decision, so a new component
// kind has to be entered in both places.
constexpr UnitComponentKind kHeroComponents[] = {UnitComponentKind::BaseHero, UnitComponentKind::Hero1};
constexpr UnitComponentKind kOtherComponents[] = {UnitComponentKind::BaseEnemy, UnitComponentKind::Enemy1,
                                                  UnitComponentKind::BaseUnit};
constexpr Faction kFactions[] = {Faction::Hero, Faction::Enemy, Faction::Citizen};

void ReadSpineInfo(const Fields& f, SpineInfo& out) {
  f.OnlyThese({"path", "skinName", "dataAsset"});
  out.path = f.String("path", false).value_or("");
  const JsonNode skin = f.Node("skinName", false);
  // Absent and null both leave skinName unset, meaning the default skin; an empty string is a
  // fault.
  if (!skin.IsEmpty() && skin.TypeName() != "null") {
    if (!skin.IsString()) Fail(f.Path("skinName"), "expected string or null, " + Found(skin));
    if (skin.AsString().empty()) Fail(f.Path("skinName"), "must not be empty (leave it out for the default skin)");
    out.skinName = skin.AsString();
  }
  out.dataAsset = f.NonEmptyString("dataAsset", true);
}

// Heroes must describe their skill fully; other units' skills are never used and may be empty.
void ReadSkill(const Fields& f, bool hero, const SkillScriptKind* script, SkillCharInfo& out) {
  f.OnlyThese({"delaySingleTile", "delayActionDone", "startSkillAnim", "skillAnim", "endSkillAnim", "isObstacle",
               "isExistTileEffect", "canChangeDirection", "requireDeactiveModel", "skillEffects", "soundSkill",
               "avaSkill", "skillDescription", "fakeJson"});
  auto delay = [&](const char* key) {
    const float v = f.Number(key, false).value_or(0);
    if (v < 0) Fail(f.Path(key), "must not be negative");
    return v;
  };
  out.delaySingleTile = delay("delaySingleTile");
  out.delayActionDone = delay("delayActionDone");
  // The hero flag doubles as the required argument: for other units these may be missing, though
  // an empty string written out is still a fault.
  out.startSkillAnim = f.NonEmptyString("startSkillAnim", hero);
  out.skillAnim = f.String("skillAnim", false).value_or("");
  out.endSkillAnim = f.String("endSkillAnim", false).value_or("");
  out.isObstacle = f.Bool("isObstacle", false).value_or(true);
  out.isExistTileEffect = f.Bool("isExistTileEffect", false).value_or(false);
  out.canChangeDirection = f.Bool("canChangeDirection", false).value_or(true);
  out.requireDeactiveModel = f.Bool("requireDeactiveModel", false).value_or(false);
  out.soundSkill = f.NonEmptyString("soundSkill", hero);
  out.avaSkill = f.NonEmptyString("avaSkill", hero);
  out.skillDescription = f.NonEmptyString("skillDescription", hero);
  out.fakeJson = f.String("fakeJson", hero).value_or("");

  // Whole cells are demanded, so [0.5, 0] is a fault. An empty text reads as no directions without
  // a fault, which suits other units; for heroes the count check below catches it.
  SkillPatternReading pattern = ReadSkillPattern(out.fakeJson, true);
  if (!pattern.ok()) Fail(f.Path("fakeJson"), pattern.error);
  // Taken now because the effects check still needs the count; the pattern itself is moved away at
  // the end.
  const size_t directions = pattern.directions.size();
  if (hero) {
    if (directions == 0) Fail(f.Path("fakeJson"), "a hero's skill needs at least one direction");
    for (size_t d = 0; d < directions; ++d)
      if (pattern.directions[d].empty()) Fail(f.Path("fakeJson"), "direction " + std::to_string(d) + " has no cells");
  }

  const JsonNode list = f.Array("skillEffects", hero);
  std::vector<SkillEffects> effects;
  for (size_t i = 0; i < list.Count(); ++i) {
    Fields e(list[i], Index(f.Path("skillEffects"), i));
    e.OnlyThese({"startTileEffects", "tileEffects", "endTileEffects"});
    SkillEffects fx;
    fx.startTileEffects = EffectList(e, "startTileEffects");
    fx.tileEffects = EffectList(e, "tileEffects");
    fx.endTileEffects = EffectList(e, "endTileEffects");
    // script is null for units other than heroes, so no minimum applies to them. For a script with
    // roles "path" and "hit", an entry with one tile effect fails with "needs 2 effects (path,
    // hit)".
    if (script && fx.tileEffects.size() < script->tileEffectRoles.size()) {
      std::string roles;
      for (const std::string& r : script->tileEffectRoles) roles += (roles.empty() ? "" : ", ") + r;
      Fail(e.Path("tileEffects"), script->name + " needs " + std::to_string(script->tileEffectRoles.size()) +
                                      " effects (" + roles + ")");
    }
    effects.push_back(std::move(fx));
  }
  // Fewer entries than directions are accepted: with 4 directions, 1 to 4 entries pass and 5 fail.
  // With no directions, possible only for units other than heroes, the upper limit is not applied.
  if (hero && effects.empty()) Fail(f.Path("skillEffects"), "a hero's skill needs at least one entry");
  if (directions > 0 && effects.size() > directions)
    Fail(f.Path("skillEffects"), std::to_string(effects.size()) + " entries for " + std::to_string(directions) +
                                     " directions (one entry per direction)");
  out.SetSkillEffects(std::move(effects));
  // Read once here; every unit made from this skill takes its directions from the reading.
  out.KeepPattern(std::move(pattern));
}

// An ID is good when the cell code it gives decodes back to its faction's kind of cell.
bool GivesCellOf(CellKind kind, int id) {
  // Tested before CodeFor because adding the citizen base to a larger ID would overflow int.
  if (kind == CellKind::Citizen && id > INT32_MAX - CellCode::kCitizenBase) return false;
  return CellCode::KindOf(CellCode::CodeFor(kind, id)) == kind;
}

// The accepted range comes from decoding, while the limits in the messages come from CellCode
// constants; a change to the cell codes must keep the two in agreement.
void CheckId(Faction faction, int id, const std::string& field) {
  const std::string found = ", found " + std::to_string(id);
  if (faction == Faction::Hero && !GivesCellOf(CellKind::HeroSpawn, id))
    Fail(field, "a hero's ID must be 1 to " + std::to_string(CellCode::kLastHero) + found);
  if (faction == Faction::Enemy && !GivesCellOf(CellKind::Enemy, id))
    Fail(field, "an enemy's ID must be " + std::to_string(CellCode::kObstacle - 1) + " or below" + found);
  if (faction == Faction::Citizen && !GivesCellOf(CellKind::Citizen, id))
    Fail(field, "a citizen's ID must be 1 or above" + found);
}

UnitDefinition ReadDefinition(const Fields& root, const std::string& name, const std::string& file,
                              const SkillScriptTable& scripts) {
  root.OnlyThese({"component", "skillScript", "scriptSettings", "ID", "colorFxDeploy", "avatar", "dirImage",
                  "nameHero", "maxHp", "spineInfo", "Faction", "skillOfChar"});
  UnitDefinition def;
  def.name = name;
  def.file = file;
  auto info = std::make_shared<UnitInfo>();

  const std::string component = *root.String("component", true);
  const auto kind = ParseUnitComponentKind(component);
  if (!kind)
    Fail("component", "unknown component kind '" + component + "' (expected " +
                          KindList(kAllComponents, UnitComponentKindName) + ")");
  def.component = *kind;

  const std::string factionName = *root.String("Faction", true);
  const auto faction = ParseFaction(factionName);
  if (!faction) Fail("Faction", "unknown faction '" + factionName + "' (expected " + KindList(kFactions, FactionName) + ")");
  info->Faction = *faction;
  const bool hero = *faction == Faction::Hero;
  if (hero != IsHeroComponent(def.component))
    Fail("component", component + " does not suit faction " + factionName + " (expected " +
                          (hero ? KindList(kHeroComponents, UnitComponentKindName)
                                : KindList(kOtherComponents, UnitComponentKindName)) + ")");

  info->ID = *root.Int("ID", true);
  CheckId(info->Faction, info->ID, "ID");
  info->colorFxDeploy = root.Int("colorFxDeploy", false).value_or(0);
  info->avatar = root.NonEmptyString("avatar", hero);
  info->dirImage = root.NonEmptyString("dirImage", hero);
  info->nameHero = root.NonEmptyString("nameHero", true);
  info->maxHp = *root.Int("maxHp", true);
  if (info->maxHp < 1) Fail("maxHp", "must be 1 or more, found " + std::to_string(info->maxHp));
  ReadSpineInfo(*root.Object("spineInfo", true), info->spineInfo);

  if (hero) {
    const std::string script = *root.String("skillScript", true);
    // Points at a row inside the table, so the table must outlive the definition.
    def.skillScript = scripts.Find(script);
    if (!def.skillScript)
      Fail("skillScript", "unknown skill script '" + script + "' (expected " + scripts.NameList() + ")");
  } else if (root.Has("skillScript")) {
    Fail("skillScript", "only heroes carry a skill script");
  }

  // Empty for units other than heroes and for scripts without settings; then the scriptSettings
  // object may be absent, and a key in it is refused.
  const std::vector<std::string> wanted = def.skillScript ? def.skillScript->settings : std::vector<std::string>{};
  const std::string scriptName = def.skillScript ? def.skillScript->name : "this unit";
  if (auto settings = root.Object("scriptSettings", !wanted.empty())) {
    // Unknown keys are reported before missing ones, so a misspelt setting is named as it was
    // written.
    for (const std::string& key : settings->node().Keys())
      if (std::find(wanted.begin(), wanted.end(), key) == wanted.end())
        Fail(settings->Path(key.c_str()), "not a setting of " + scriptName);
    for (const std::string& key : wanted)
      def.scriptSettings[key] = CheckedEffectName(settings->Node(key.c_str(), true), settings->Path(key.c_str()));
  }

  // Comes after the script lookup because the effect lists are checked against the script's roles.
  ReadSkill(*root.Object("skillOfChar", true), hero, def.skillScript, info->skillOfChar);
  def.info = std::move(info);
  return def;
}

}  // namespace

std::optional<UnitDefinition> UnitLibrary::Parse(std::string_view text, const std::string& file,
                                                 const SkillScriptTable& scripts, std::string* error) {
  auto report = [&](const std::string& message) {
    if (error) *error = file + ": " + message;
    return std::nullopt;
  };
  std::string parseError;
  const JsonNode root = JsonNode::Parse(text, &parseError);
  if (root.IsEmpty()) return report("not valid JSON: " + parseError);
  if (!root.IsObject()) return report("expected an object, " + Found(root));
  // The file name without folder and extension becomes the unit's name, which is the key Add sorts
  // and replaces by.
  const std::string name = std::filesystem::path(file).stem().string();
  try {
    return ReadDefinition(Fields(root, ""), name, file, scripts);
  } catch (const FieldFault& fault) {
    return report("field '" + fault.field + "': " + fault.what);
  }
}

bool UnitLibrary::Add(std::string_view text, const std::string& file, std::string* error) {
  std::optional<UnitDefinition> def = Parse(text, file, *scripts_, error);
  if (!def) return false;
  // Held by pointer, so inserting another unit moves only the pointers, and definitions handed out
  // earlier keep their address.
  auto owned = std::make_unique<const UnitDefinition>(std::move(*def));
  auto at = std::lower_bound(defs_.begin(), defs_.end(), owned->name,
                             [](const auto& d, const std::string& n) { return d->name < n; });
  // A second file with the same stem replaces the first; the old definition is destroyed with it,
  // so a pointer got from OfFaction must not be used after such an Add.
  if (at != defs_.end() && (*at)->name == owned->name) *at = std::move(owned);
  else defs_.insert(at, std::move(owned));
  return true;
}

// One faulty file does not stop the rest; the result counts successful adds, replacements
// included, and errors may be null when the messages are not wanted.
int UnitLibrary::LoadAll(const Resources& resources, std::vector<std::string>* errors) {
  int added = 0;
  for (const TextAsset& asset : resources.LoadAllText("Units", {".json"})) {
    std::string error;
    if (Add(asset.text, "units/" + asset.file.filename().string(), &error)) ++added;
    else if (errors) errors->push_back(std::move(error));
  }
  return added;
}

std::unique_ptr<UnitLibrary> UnitLibrary::Load(Engine& engine, const SkillScriptTable& scripts) {
  auto library = std::make_unique<UnitLibrary>(scripts);
  std::vector<std::string> errors;
  // Faults are logged and the library is returned either way, so it can hold fewer units than the
  // folder has files, or none.
  library->LoadAll(engine.resources(), &errors);
  ReaderLog log("Unit folder " + engine.resources().Folder("Units").string(),
                [&engine](const std::string& m) { engine.log().Error(m); });
  for (const std::string& e : errors) log.Report(e);
  return library;
}

std::vector<const UnitDefinition*> UnitLibrary::OfFaction(Faction faction) const {
  std::vector<const UnitDefinition*> out;
  for (const auto& d : defs_)
    if (d->info->Faction == faction) out.push_back(d.get());
  // defs_ is in name order and the sort is stable, so units sharing an ID stay in name order: a
  // with ID 2, b with ID 2 and c with ID 1 come out as c, a, b.
  std::stable_sort(out.begin(), out.end(), [](const auto* a, const auto* b) { return a->info->ID < b->info->ID; });
  return out;
}

}  // namespace gg
