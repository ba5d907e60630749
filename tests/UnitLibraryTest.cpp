// Unit data: the shipped unit files and their skeletons, pictures and sounds; the loader's
// handling of broken files; skill pattern texts; the per-direction effect lookups.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/PictureIndex.h"
#include "platform/Resources.h"
#include "platform/SkeletonData.h"
#include "skills/SkillScripts.h"
#include "units/BaseHero.h"
#include "units/SkillPattern.h"
#include "units/UnitLibrary.h"
#include "units/UnitManager.h"
#include "units/UnitTemplates.h"

namespace gg {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// GG_SOURCE_DIR comes from the build, so the tests find the shipped content whatever folder they
// are run from.
const fs::path kContent = fs::path(GG_SOURCE_DIR) / "content";

// The second path is the data folder. Nothing here creates it, and it must stay absent: unit files
// under a data folder replace shipped ones of the same name, and the tests would then check those
// instead.
Resources ShippedResources() { return Resources(kContent, fs::temp_directory_path() / "gg_units_no_data"); }

// The definition read from units/<name>.json, or null.
const UnitDefinition* Named(const UnitLibrary& library, const std::string& name) {
  // Matches the file's stem, not the display name: "dodid" finds the unit whose nameHero is
  // "Dodid". The pointer is borrowed from the library and must not outlive it.
  for (const auto& d : library.All())
    if (d->name == name) return d.get();
  return nullptr;
}

// Display names of the kinds that carry this ID, in list order, so callers can check the order as
// well. Empty when no kind has the ID.
std::vector<std::string> Names(const std::vector<UnitInfoPtr>& kinds, int id) {
  std::vector<std::string> out;
  for (const UnitInfoPtr& k : kinds)
    if (k->ID == id) out.push_back(k->nameHero);
  return out;
}

// Every test gets a fresh fixture object, and so its own load of all shipped unit files. A test
// that changes the library cannot affect the next one.
class ShippedUnits : public ::testing::Test {
 protected:
  void SetUp() override {
    // Messages are only gathered here. The first test below compares them, so a broken shipped
    // file is reported there with its text.
    library.LoadAll(resources, &errors);
  }
  Resources resources = ShippedResources();
  // The script table has to be given at construction, because the load resolves each file's
  // skillScript name against it.
  UnitLibrary library{HeroSkillScripts()};
  std::vector<std::string> errors;
};

TEST_F(ShippedUnits, LoadWithoutErrorsAndMatchTheContentTable) {
  // Comparing with an empty list instead of asking empty() makes a failure print the messages
  // themselves.
  EXPECT_EQ(errors, std::vector<std::string>{});

  // file is the stem that Named() looks for, name the display name. An ID is unique neither across
  // factions (1 is both Voruzo and Farmer) nor within one (-3 is both Slime and Goblin Scout), so
  // rows are found by file.
  struct Row { const char* file; Faction faction; int id; const char* name; int hp; };
  const Row table[] = {
      {"voruzo", Faction::Hero, 1, "Voruzo", 1},          {"daror", Faction::Hero, 2, "Daror", 1},
      {"dodid", Faction::Hero, 3, "Dodid", 1},            {"viduzozav", Faction::Hero, 4, "Viduzozav", 1},
      {"vazuv", Faction::Hero, 5, "Vazuv", 1},            {"tiko", Faction::Hero, 6, "Tiko", 1},
      {"enemy_slime", Faction::Enemy, -3, "Slime", 1},    {"enemy_goblin_scout", Faction::Enemy, -3, "Goblin Scout", 1},
      {"enemy_goblin", Faction::Enemy, -4, "Goblin", 2},  {"enemy_orc", Faction::Enemy, -5, "Orc", 3},
      {"enemy_orc_chief", Faction::Enemy, -6, "Orc Chief", 3},
      {"villager_farmer", Faction::Citizen, 1, "Farmer", 1}, {"villager_girl", Faction::Citizen, 2, "Girl", 1},
  };
  // Together with the lookups below, the equal count makes the table exact: a unit file added to
  // the content fails here until it gets a row.
  EXPECT_EQ(library.size(), std::size(table));
  for (const Row& row : table) {
    SCOPED_TRACE(row.file);
    const UnitDefinition* d = Named(library, row.file);
    // Has to be an ASSERT, since the lines after it dereference d.
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->info->Faction, row.faction);
    EXPECT_EQ(d->info->ID, row.id);
    EXPECT_EQ(d->info->nameHero, row.name);
    EXPECT_EQ(d->info->maxHp, row.hp);
    // Holds in both directions: each hero has a resolved script, and no enemy or citizen has one.
    EXPECT_EQ(d->skillScript != nullptr, row.faction == Faction::Hero);
  }
}

// What the game looks units up in: the unit manager's lists, filled from the shipped files.
TEST(ShippedUnitKinds, TheUnitManagerListsThemByIdForTheCellCodes) {
  EngineConfig config;
  config.contentDir = kContent;
  config.dataFolder = fs::temp_directory_path() / "gg_units_no_data";
  config.echoLog = false;
  Engine engine{config};
  // The scene must be in the build list before LoadScene(0) can name it by index, and a frame is
  // run before anything is looked up.
  engine.scenes().AddToBuild("Units", [](Engine& e) { SetupUnits(e, HeroSkillScripts()); });
  engine.scenes().LoadScene(0);
  engine.Frame({}, 1.0f / 60);
  // When units are loaded through the engine, broken files are counted in its log, so zero also
  // means that each shipped file was accepted.
  EXPECT_EQ(engine.log().errorCount(), 0);
  UnitManager* units = engine.FindObjectOfType<UnitManager>();
  ASSERT_NE(units, nullptr);

  std::vector<std::string> heroes;
  for (const Ref<BaseHero>& h : units->fighterInfos) heroes.push_back(h->UnitInfo->nameHero);
  // The order counts too: heroes are listed by ID, 1 to 6, which is not the alphabetical order of
  // their files (daror would come first).
  EXPECT_EQ(heroes, (std::vector<std::string>{"Voruzo", "Daror", "Dodid", "Viduzozav", "Vazuv", "Tiko"}));
  ASSERT_NE(units->getHeroData(2), nullptr);
  EXPECT_EQ(units->getHeroData(2)->UnitInfo->nameHero, "Daror");
  // One past the last shipped hero: an unknown ID gives null, which callers have to check for.
  EXPECT_EQ(units->getHeroData(7), nullptr);
  // Two kinds share -3, and both must be kept. A list that held one kind per ID would lose Goblin
  // Scout or Slime.
  EXPECT_EQ(Names(units->enemiesInfos, -3), (std::vector<std::string>{"Goblin Scout", "Slime"}));
  EXPECT_EQ(Names(units->citizenInfos, 2), std::vector<std::string>{"Girl"});
  EXPECT_TRUE(Names(units->citizenInfos, -3).empty());  // the ID is an enemy's, not a citizen's

  // A cell code picks among same-ID kinds at random, so they must be equally hard.
  for (const auto* kinds : {&units->enemiesInfos, &units->citizenInfos})
    for (const UnitInfoPtr& a : *kinds)
      for (const UnitInfoPtr& b : *kinds)
        if (a->ID == b->ID) {
          // For -3 this compares Goblin Scout with Slime, both at 1 hit point. Raising only one of
          // them would make the same cell code easier or harder from one game to the next.
          EXPECT_EQ(a->maxHp, b->maxHp) << a->nameHero << " / " << b->nameHero;
        }
}

// Ties three sources together: the unit file names the skeleton, skin and skill animation, the
// script names the events, and the skeleton must contain them all. A rename in one of them shows
// up here.
TEST_F(ShippedUnits, SkeletonsHoldEveryAnimationAndEventTheUnitsNeed) {
  for (const auto& d : library.All()) {
    SCOPED_TRACE(d->name);
    const SpineInfo& spine = d->info->spineInfo;
    auto text = resources.LoadText("Skeletons", spine.dataAsset);
    ASSERT_TRUE(text.has_value()) << "no skeleton " << spine.dataAsset;
    std::string error;
    auto skeleton = SkeletonData::Parse(*text, spine.dataAsset, &error);
    ASSERT_NE(skeleton, nullptr) << error;
    // The skin is optional. A unit that names none has nothing to check here.
    if (spine.skinName) {
      EXPECT_TRUE(skeleton->HasSkin(*spine.skinName)) << *spine.skinName;
    }
    for (const std::string& anim : d->RequiredAnimations()) EXPECT_TRUE(skeleton->HasAnimation(anim)) << anim;

    const std::vector<std::string> events = d->RequiredSkillEvents();
    // Units whose skill needs no events are done at this point; the checks below are for scripted
    // skills.
    if (events.empty()) continue;
    // Only the animation named by startSkillAnim is searched, so an event placed in another
    // animation of the skeleton does not count.
    const AnimationData* skill = skeleton->FindAnimation(d->info->skillOfChar.startSkillAnim);
    ASSERT_NE(skill, nullptr);
    std::vector<std::string> fired;
    // Names are taken in stored order and compared as a whole list, so an extra, repeated or
    // swapped event fails as well as a missing one. DodidSkill, for example, needs exactly dash,
    // attack1, move.
    for (const AnimationEvent& e : skill->events) fired.push_back(e.name);
    // Each registered action runs once, at the first firing, in animation order; the scripts
    // expect their events in the order they name them (effects before strikes).
    EXPECT_EQ(fired, events);
  }
}

// Collects the picture names from all units into one set first and looks each up once at the end,
// so a picture shared by several units is reported a single time.
TEST_F(ShippedUnits, EveryPictureAndSoundNamedExists) {
  const PictureIndex pictures(kContent);
  std::set<std::string> named;
  for (const auto& d : library.All()) {
    const UnitInfo& u = *d->info;
    const SkillCharInfo& s = u.skillOfChar;
    // An empty name means that the unit has no such picture, which is allowed; only names that are
    // filled in must exist.
    for (const std::string* p : {&u.avatar, &u.dirImage, &s.avaSkill})
      if (!p->empty()) named.insert(*p);
    // An effect name may carry a rotation after the @, which is no part of the picture's name:
    // fx_dash_trail@90 adds fx_dash_trail.
    for (const auto& [key, effect] : d->scriptSettings) named.insert(ParseEffectName(effect)->picture);
    // Units without effect entries have a count of 0 and skip this loop. Otherwise the three lists
    // of each direction are walked: start, tile and end effects.
    for (size_t dir = 0; dir < s.skillEffectCount(); ++dir)
      for (const auto* list : {&s.getStartTileEffects(int(dir)), &s.getTileEffects(int(dir)), &s.getEndTileEffects(int(dir))})
        for (const std::string& effect : *list) {
          // rfind with position 0 can match only at the very start, so this is a prefix test.
          EXPECT_EQ(effect.rfind("fx_", 0), 0u) << d->name << ": " << effect;
          named.insert(ParseEffectName(effect)->picture);
        }

    auto skeleton = SkeletonData::Parse(*resources.LoadText("Skeletons", u.spineInfo.dataAsset), "", nullptr);
    ASSERT_NE(skeleton, nullptr);
    // Goes through each pair of skin and bone, because a bone can show a different picture in each
    // skin. An empty attachment means there is no picture for that pair.
    for (const std::string& skin : skeleton->SkinNames())
      for (int b = 0; b < int(skeleton->Bones().size()); ++b)
        if (!skeleton->AttachmentFor(b, skin).empty()) named.insert(skeleton->AttachmentFor(b, skin));

    if (d->skillScript) {
      // The sound's name is derived from the file stem: dodid needs s_skill_dodid, stored as
      // sound/s_skill_dodid.wav. Renaming a hero's file therefore means renaming its sound as
      // well.
      EXPECT_EQ(s.soundSkill, "s_skill_" + d->name);
      EXPECT_TRUE(fs::exists(kContent / "sound" / (s.soundSkill + ".wav"))) << s.soundSkill;
    }
  }
  for (const std::string& p : named) EXPECT_FALSE(pictures.Find(p).empty()) << "no picture " << p;
}

TEST_F(ShippedUnits, HeroPatternsReadAsWholeCellDirections) {
  for (const UnitDefinition* d : library.OfFaction(Faction::Hero)) {
    SCOPED_TRACE(d->name);
    const SkillCharInfo& s = d->info->skillOfChar;
    // A reference to the reading kept inside the record, so it is valid only as long as the
    // library.
    const SkillPatternReading& r = s.pattern();
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.directions.size(), 4u);
    // One effect entry per direction. A direction without its own entry would fall back to the
    // effects of the first, which are turned the wrong way for it.
    EXPECT_EQ(s.skillEffectCount(), r.directions.size());
    for (const auto& dir : r.directions) EXPECT_FALSE(dir.empty());
  }
  // Turnable directions go right, up, left, down.
  const SkillPatternReading& daror = Named(library, "daror")->info->skillOfChar.pattern();
  // In patterns x grows to the right and y upwards. The first cells fix which way a direction
  // points, the last ones also its reach: left ends four cells out at (-4, 0).
  EXPECT_EQ(daror.directions[0].front(), Vec2(1, 0));
  EXPECT_EQ(daror.directions[1].front(), Vec2(0, 1));
  EXPECT_EQ(daror.directions[2].back(), Vec2(-4, 0));
  EXPECT_EQ(daror.directions[3].back(), Vec2(0, -4));
}

// ---- Broken files --------------------------------------------------------------------------

class UnitFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process ID and test name together keep the folders of tests that run at the same time apart.
    dir = fs::temp_directory_path() / ("gg_units_" + std::to_string(getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that crashed never reached TearDown, and its process ID can come round again, so
    // leftovers are cleared before the folder is made.
    fs::remove_all(dir);
    fs::create_directories(dir / "units");
  }
  void TearDown() override { fs::remove_all(dir); }

  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // loader opens it. An existing file of that name is overwritten, which the loop over broken
  // files relies on.
  void Write(const std::string& file, const std::string& text) { std::ofstream(dir / "units" / file) << text; }

  // The smallest hero used here that loads without errors; each broken case changes a fresh copy.
  // Its parts depend on each other: two effect entries for two directions, and two tile effects in
  // each because DodidSkill needs a path and a hit. Optional fields are left out so that their
  // defaults can be checked.
  static Json GoodHero() {
    return Json::parse(R"({
      "component": "BaseHero", "skillScript": "DodidSkill", "scriptSettings": {"trail": "fx_dash_trail"},
      "ID": 3, "avatar": "a", "dirImage": "d", "nameHero": "Dodid", "maxHp": 1,
      "spineInfo": {"dataAsset": "hero_dodid"}, "Faction": "Hero",
      "skillOfChar": {"startSkillAnim": "skill", "soundSkill": "s", "avaSkill": "v", "skillDescription": "x",
                      "skillEffects": [{"tileEffects": ["fx_dash_trail@0", "fx_hit"]},
                                       {"tileEffects": ["fx_dash_trail@90", "fx_hit"]}],
                      "fakeJson": "[[[1,0],[2,0]],[[0,1],[0,2]]]"}
    })");
  }

  fs::path dir;
};

TEST_F(UnitFixture, GoodFileReadsEveryField) {
  Write("dodid.json", GoodHero().dump());
  UnitLibrary library{HeroSkillScripts()};
  std::vector<std::string> errors;
  // LoadAll returns the number of units it accepted.
  EXPECT_EQ(library.LoadAll(Resources(dir, dir / "data"), &errors), 1);
  EXPECT_TRUE(errors.empty());
  const UnitDefinition* d = Named(library, "dodid");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->file, "units/dodid.json");
  EXPECT_EQ(d->component, UnitComponentKind::BaseHero);
  // Compares pointers, so HeroSkillScripts() has to hand out the same script objects on each call.
  EXPECT_EQ(d->skillScript, HeroSkillScripts().Find("DodidSkill"));
  EXPECT_EQ(d->scriptSettings.at("trail"), "fx_dash_trail");
  const UnitInfo& u = *d->info;
  EXPECT_EQ(u.spineInfo.dataAsset, "hero_dodid");
  EXPECT_FALSE(u.spineInfo.skinName.has_value());
  EXPECT_EQ(u.colorFxDeploy, 0);
  EXPECT_TRUE(u.skillOfChar.isObstacle);  // left out: the defaults
  EXPECT_TRUE(u.skillOfChar.canChangeDirection);
  EXPECT_EQ(u.skillOfChar.endSkillAnim, "");
  // Index 1 is the second direction, told apart from the first by its @90.
  EXPECT_EQ(u.skillOfChar.getTileEffects(1), (std::vector<std::string>{"fx_dash_trail@90", "fx_hit"}));
  // In alphabetical order, with "skill" being the name that this file gives as startSkillAnim.
  EXPECT_EQ(d->RequiredAnimations(), (std::vector<std::string>{"die", "hurt", "idle", "skill", "stun"}));
  // Unlike the animations, events keep the script's own order, because that is the order in which
  // they must fire.
  EXPECT_EQ(d->RequiredSkillEvents(), (std::vector<std::string>{"dash", "attack1", "move"}));
}

TEST_F(UnitFixture, EachBrokenFileGivesOneErrorNamingFileAndFieldAndOnlyItIsLeftOut) {
  // damage edits a good hero in place, and message is searched for within the error, so a case may
  // leave out the file name.
  struct Case {
    const char* what;
    std::function<void(Json&)> damage;
    const char* message;  // expected within the error
  };
  // Nested fields are reported with a dotted path, and entries, directions and cells are counted
  // from 0: "direction 1" is the second. Field names are case-sensitive, so maxHP is unknown
  // although maxHp exists. The 150000 open brackets must be refused at the depth bound and not
  // followed down, which could exhaust the stack.
  const Case cases[] = {
      {"missing field", [](Json& j) { j.erase("nameHero"); }, "units/bad.json: field 'nameHero': missing"},
      {"missing nested field", [](Json& j) { j["spineInfo"].erase("dataAsset"); },
       "units/bad.json: field 'spineInfo.dataAsset': missing"},
      {"wrong type", [](Json& j) { j["skillOfChar"]["fakeJson"] = 5; },
       "units/bad.json: field 'skillOfChar.fakeJson': expected string, found number"},
      {"float ID", [](Json& j) { j["ID"] = 1.5; }, "units/bad.json: field 'ID': expected integer, found 1.5"},
      {"unknown field", [](Json& j) { j["maxHP"] = 2; }, "units/bad.json: field 'maxHP': unknown field"},
      {"unknown component", [](Json& j) { j["component"] = "Hero2"; },
       "units/bad.json: field 'component': unknown component kind 'Hero2'"},
      {"component of another faction", [](Json& j) { j["component"] = "BaseEnemy"; },
       "units/bad.json: field 'component': BaseEnemy does not suit faction Hero"},
      {"unknown script", [](Json& j) { j["skillScript"] = "MagicSkill"; },
       "units/bad.json: field 'skillScript': unknown skill script 'MagicSkill'"},
      {"pattern not JSON", [](Json& j) { j["skillOfChar"]["fakeJson"] = "[[[1,0]"; },
       "units/bad.json: field 'skillOfChar.fakeJson': not valid JSON"},
      {"pattern nested past the bound", [](Json& j) { j["skillOfChar"]["fakeJson"] = std::string(150000, '['); },
       "units/bad.json: field 'skillOfChar.fakeJson': not valid JSON: nests arrays and objects deeper than 64"},
      {"pattern cell not a pair", [](Json& j) { j["skillOfChar"]["fakeJson"] = "[[[1,0]],[[0,1,2]]]"; },
       "units/bad.json: field 'skillOfChar.fakeJson': direction 1, cell 0: expected [x, y]"},
      {"pattern cell not whole", [](Json& j) { j["skillOfChar"]["fakeJson"] = "[[[0.5,0]]]"; },
       "field 'skillOfChar.fakeJson': direction 0, cell 0: expected whole cells"},
      {"more effect entries than directions", [](Json& j) { j["skillOfChar"]["fakeJson"] = "[[[1,0]]]"; },
       "field 'skillOfChar.skillEffects': 2 entries for 1 directions"},
      {"hero ID out of range", [](Json& j) { j["ID"] = 0; }, "field 'ID': a hero's ID must be 1 to 1000, found 0"},
      {"bad effect name", [](Json& j) { j["skillOfChar"]["skillEffects"][1]["tileEffects"][0] = "fx_arrow@up"; },
       "field 'skillOfChar.skillEffects[1].tileEffects[0]': bad effect name 'fx_arrow@up'"},
      {"dash with one effect", [](Json& j) { j["skillOfChar"]["skillEffects"][0]["tileEffects"] = {"fx_hit"}; },
       "field 'skillOfChar.skillEffects[0].tileEffects': DodidSkill needs 2 effects (path, hit)"},
      {"script setting missing", [](Json& j) { j.erase("scriptSettings"); }, "field 'scriptSettings': missing"},
      {"script on a non-hero",
       [](Json& j) {
         // Faction, component and ID change together so that they agree with each other. With only
         // the faction changed, the component would no longer suit it, and the error would be
         // about that instead of the script.
         j["Faction"] = "Enemy";
         j["component"] = "BaseEnemy";
         j["ID"] = -3;
       },
       "field 'skillScript': only heroes carry a skill script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts again from an undamaged hero, so no case inherits the damage of the one before.
    Json bad = GoodHero();
    c.damage(bad);
    Write("bad.json", bad.dump());
    Write("good.json", GoodHero().dump());
    // A new library for each case keeps the count and the lookups below free of units from earlier
    // rounds.
    UnitLibrary library{HeroSkillScripts()};
    std::vector<std::string> errors;
    EXPECT_EQ(library.LoadAll(Resources(dir, dir / "data"), &errors), 1);
    // One fault gives one message, not a trail of follow-up errors. It stops the case here if
    // there is none, since errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    EXPECT_EQ(Named(library, "bad"), nullptr);
    EXPECT_NE(Named(library, "good"), nullptr);
  }
}

TEST_F(UnitFixture, EngineLoadLogsBrokenFilesAndKeepsTheRest) {
  Write("good.json", GoodHero().dump());
  // Two kinds of broken: this text ends in the middle of an object, while the next is valid JSON
  // but an array where a unit object is expected.
  Write("broken.json", "{\"component\": ");
  Write("list.json", "[1, 2]");
  EngineConfig config;
  config.contentDir = dir;
  config.dataFolder = dir / "data";
  config.echoLog = false;
  Engine engine{config};
  engine.log().SetEcho(false);
  auto library = UnitLibrary::Load(engine, HeroSkillScripts());
  EXPECT_EQ(engine.log().errorCount(), 2);
  EXPECT_EQ(library->size(), 1u);
  std::string error;
  // Parse is called directly to see the exact texts, as the log above was only counted. On failure
  // it returns nothing usable and fills in error.
  EXPECT_FALSE(UnitLibrary::Parse("[1, 2]", "units/list.json", HeroSkillScripts(), &error));
  EXPECT_EQ(error, "units/list.json: expected an object, found array");
  EXPECT_FALSE(UnitLibrary::Parse("{", "units/broken.json", HeroSkillScripts(), &error));
  EXPECT_EQ(error.rfind("units/broken.json: not valid JSON: ", 0), 0u) << error;
}

TEST_F(UnitFixture, FilesTheGameWroteReplaceShippedOnesOfTheSameName) {
  Write("dodid.json", GoodHero().dump());
  Json changed = GoodHero();
  changed["nameHero"] = "Dodid Two";
  // Files written by the game lie in Resources/Units under the data folder, whereas shipped ones
  // lie in units under the content folder. The shared file name is what links the two.
  fs::create_directories(dir / "data" / "Resources" / "Units");
  std::ofstream(dir / "data" / "Resources" / "Units" / "dodid.json") << changed.dump();
  UnitLibrary library{HeroSkillScripts()};
  // The count stays 1: the written file takes the place of the shipped one and is not added beside
  // it. Null is accepted for the errors when the caller does not want them.
  EXPECT_EQ(library.LoadAll(Resources(dir, dir / "data"), nullptr), 1);
  EXPECT_EQ(Named(library, "dodid")->info->nameHero, "Dodid Two");
}

// ---- Pattern texts, lookups, defaults ----------------------------------------------------

TEST(SkillPattern, ReadsDirectionsInOrderAndKeepsThoseBeforeAFault) {
  SkillPatternReading one = ReadSkillPattern("[[[1,0]]]");
  EXPECT_TRUE(one.ok());
  ASSERT_EQ(one.directions.size(), 1u);
  EXPECT_EQ(one.directions[0], std::vector<Vec2>{Vec2(1, 0)});

  SkillPatternReading two = ReadSkillPattern("[[[1,0],[2,0]],[[0,1]]]");
  ASSERT_EQ(two.directions.size(), 2u);
  EXPECT_EQ(two.directions[0], (std::vector<Vec2>{{1, 0}, {2, 0}}));
  EXPECT_EQ(two.directions[1], std::vector<Vec2>{Vec2(0, 1)});
  // Makes one grid per direction, in the same order, and gives each the obstacle flag that was
  // passed in.
  const std::vector<SkillGrid> grids = MakeSkillGrids(two, false);
  ASSERT_EQ(grids.size(), 2u);
  EXPECT_FALSE(grids[1].isObstacle);
  EXPECT_EQ(grids[1]._skillGrid, two.directions[1]);

  // An empty text is a valid pattern without directions, unlike text that is not JSON, which is an
  // error.
  EXPECT_TRUE(ReadSkillPattern("").ok());
  EXPECT_TRUE(ReadSkillPattern("").directions.empty());
  EXPECT_TRUE(ReadSkillPattern("[[[0.5,-1]]]").ok());  // the lenient read takes any numbers

  // The fault is the string in the second direction. Its good cell [2,0] is dropped along with it,
  // so a direction is either complete or absent.
  SkillPatternReading broken = ReadSkillPattern("[[[1,0]],[[2,0],\"x\"],[[3,0]]]");
  EXPECT_EQ(broken.error, "direction 1, cell 1: expected [x, y], found string");
  EXPECT_EQ(broken.directions.size(), 1u);  // direction 1 dropped, nothing after it read

  // Text that does not parse yields no directions at all, even though a complete cell stands
  // before the break.
  SkillPatternReading notJson = ReadSkillPattern("[[[1,0]");
  EXPECT_EQ(notJson.error.rfind("not valid JSON: ", 0), 0u);
  EXPECT_TRUE(notJson.directions.empty());
  EXPECT_EQ(ReadSkillPattern("{\"a\":1}").error, "expected an array of directions, found object");
}

TEST(SkillCharInfo, PatternIsReadOncePerText) {
  SkillCharInfo s;
  s.fakeJson = "[[[1,0]]]";
  // The reader keeps the reading it checked the file with; units take that one.
  SkillPatternReading kept;
  // Deliberately differs from the text above: if pattern() read the text again it would return (1,
  // 0) instead of (7, 7).
  kept.directions = {{Vec2(7, 7)}};
  kept.begun = true;
  s.KeepPattern(kept);
  EXPECT_EQ(s.pattern().directions, kept.directions);
  EXPECT_EQ(&s.pattern(), &s.pattern());
  // A skill whose text changed since is read again, once.
  s.fakeJson = "[[[0,1]],[[0,2]]]";
  // Nothing tells the record that its text was replaced; pattern() has to notice the change by
  // itself and drop the kept reading.
  EXPECT_EQ(s.pattern().directions.size(), 2u);
  EXPECT_EQ(s.pattern().directions[1], std::vector<Vec2>{Vec2(0, 2)});
}

TEST(SkillCharInfo, EffectLookupsFallBackToTheFirstDirection) {
  SkillCharInfo s;
  EXPECT_TRUE(s.getTileEffects(0).empty());  // no entries: empty lists, not a fault
  // Each entry holds the start, tile and end lists of one direction; the digit in each name is the
  // direction it belongs to.
  s.SetSkillEffects({{{"s0"}, {"t0"}, {"e0"}}, {{"s1"}, {"t1"}, {"e1"}}, {{"s2"}, {"t2"}, {"e2"}}});
  EXPECT_EQ(s.getStartTileEffects(2), std::vector<std::string>{"s2"});
  EXPECT_EQ(s.getTileEffects(2), std::vector<std::string>{"t2"});
  // Only 0 to 2 exist, so 5 gets the list of direction 0.
  EXPECT_EQ(s.getEndTileEffects(5), std::vector<std::string>{"e0"});
  EXPECT_EQ(&s.getTileEffects(3), &s.getTileEffects(0));  // the record's own list, not a copy
}

TEST(UnitData, DefaultsOfNewRecords) {
  UnitInfo u;
  EXPECT_EQ(u.maxHp, 1);
  EXPECT_EQ(u.Faction, Faction::Hero);
  EXPECT_FALSE(u.spineInfo.skinName.has_value());
  SkillCharInfo s;
  EXPECT_TRUE(s.isObstacle);
  EXPECT_TRUE(s.canChangeDirection);
  EXPECT_FALSE(s.requireDeactiveModel);
  EXPECT_EQ(s.skillEffectCount(), 0u);
  SkillGrid g;
  EXPECT_TRUE(g.isObstacle);
  EXPECT_TRUE(g._skillGrid.empty());
  // These numbers are fixed. Adding or reordering enumerators must not move them.
  EXPECT_EQ(static_cast<int32_t>(CharacterState::Hurt), 8);
  EXPECT_EQ(static_cast<int32_t>(Faction::Citizen), 2);
}

TEST(UnitData, CellCodesAndEffectNames) {
  // The codes at the edges of each range. 1 to 1000 is a hero's own ID, and above that a citizen's
  // ID plus 1000, so 1001 is citizen 1. This is why the loader refuses hero IDs over 1000. Enemies
  // use their negative ID as it is, and -2 to 0 stand for no unit.
  struct { int code; std::optional<UnitKey> key; } codes[] = {
      {-4, UnitKey{Faction::Enemy, -4}}, {-3, UnitKey{Faction::Enemy, -3}}, {-2, std::nullopt},
      {-1, std::nullopt}, {0, std::nullopt}, {1, UnitKey{Faction::Hero, 1}}, {1000, UnitKey{Faction::Hero, 1000}},
      {1001, UnitKey{Faction::Citizen, 1}},
  };
  for (const auto& c : codes) EXPECT_EQ(UnitKeyForCellCode(c.code), c.key) << c.code;

  EXPECT_EQ(ParseEffectName("fx_slam")->picture, "fx_slam");
  EXPECT_EQ(ParseEffectName("fx_arrow@-90")->rotationDeg, -90.0f);
  EXPECT_EQ(ParseEffectName("fx_arrow@22.5")->picture, "fx_arrow");
  // The angle after an @ must be there and be a number to its last character, so 90x is refused as
  // a whole and not read as 90.
  for (const char* bad : {"", "@90", "fx_arrow@", "fx_arrow@up", "fx arrow", "fx_arrow@90x"})
    EXPECT_FALSE(ParseEffectName(bad).has_value()) << bad;
}

}  // namespace
}  // namespace gg
