// Camera, title and faction templates of the prototype scenes.
#include "prototypes/PrototypeSceneKit.h"

#include <memory>

#include "platform/Camera.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "skills/SkillScripts.h"
#include "units/CreaterController.h"
#include "units/UnitDefinition.h"
#include "units/UnitTemplates.h"

namespace gg {

namespace {

constexpr Color kTitleInk{1, 1, 1, 1};
constexpr Color kHintInk{1, 1, 1, 0.8f};

// A template of the faction's unit kind with no unit data yet (no skeleton, one hit point).
ObjRef FactionTemplate(Engine& engine, const char* name, Faction faction, UnitComponentKind kind) {
  // The definition lives only for this call, but its UnitInfo is a shared pointer, so whoever
  // keeps a copy of it keeps the info alive.
  UnitDefinition def;
  def.name = name;
  def.file = std::string("prototype faction template ") + name;
  def.component = kind;
  // Only the hero template gets a skill script; enemy and citizen definitions keep the default.
  if (faction == Faction::Hero) def.skillScript = HeroSkillScripts().Find("HeroSkillBase");
  auto info = std::make_shared<UnitInfo>();
  info->nameHero = name;
  info->Faction = faction;
  def.info = info;
  std::string error;
  GameObject* tpl = MakeUnitTemplate(engine, def, HeroSkillScripts(), &error);
  // A failed template is logged and returned as null, so its entry in `prefabFighter` is empty and
  // the scene is still built. Code that uses an entry has to test it first, as the line-up scene
  // does.
  if (!tpl) engine.log().Error(error + "; the prototype scene has no " + FactionName(faction) + " template");
  return tpl;
}

}  // namespace

Camera* MakePrototypeCamera(Engine& engine, Vec2 centre, float orthographicSize, Color background) {
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  // The floor and slot cells lie at z 0, so the camera is set back from them along z.
  cam->transform()->SetPosition({centre.x, centre.y, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->orthographicSize = orthographicSize;
  camera->backgroundColor = background;
  return camera;
}

void MakePrototypeTitle(Engine& engine, const std::string& title, const std::string& hint) {
  GameObject* canvas = MakeCanvas(engine, "TitleCanvas");
  Text* t = MakeText(canvas, "Title", title, 64, UIPlace::TopBand(110, 20), TextAlign::Center, kTitleInk);
  t->bold = true;
  if (!hint.empty()) MakeText(canvas, "Hint", hint, 36, UIPlace::TopBand(60, 130), TextAlign::Center, kHintInk);
}

SpriteRenderer* AddPrototypeSprite(Engine& engine, GameObject* object, const std::string& picture,
                                   const char* sortingLayer, int sortingOrder) {
  auto* r = object->AddComponent<SpriteRenderer>();
  r->sprite = DrawSystem::Of(engine).LoadSprite(picture);
  r->sortingLayerName = sortingLayer;
  r->sortingOrder = sortingOrder;
  return r;
}

void MakeGrassFloor(Engine& engine, Vec2 topLeft, int columns, int rows) {
  static const char* const kGrass[] = {"grass_1", "grass_2", "grass_3"};
  GameObject* floor = engine.CreateObject("Floor");
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      GameObject* cell = engine.CreateObject("Cell", floor);
      // Rows go down, so y falls as `r` grows: with `topLeft` (-2, 3), row 1, column 2 lands at
      // (0, 2).
      cell->transform()->SetPosition({topLeft.x + float(c), topLeft.y - float(r), 0});
      // The picture number moves by one along a row and by two down a column, so cells sharing an
      // edge differ: row 0 runs 1, 2, 3, row 1 runs 3, 1, 2 and row 2 runs 2, 3, 1.
      AddPrototypeSprite(engine, cell, kGrass[(r * 2 + c) % 3], "Ground");
    }
}

CreaterController* MakeFactionCreater(Engine& engine) {
  auto* creater = engine.CreateObject("Creater")->AddComponent<CreaterController>();
  // The position in this list is the lookup key: the line-up scene indexes it with
  // size_t(Faction::Hero), so each template must sit at its faction's number.
  creater->prefabFighter = {FactionTemplate(engine, "HeroUnit", Faction::Hero, UnitComponentKind::BaseHero),
                            FactionTemplate(engine, "EnemyUnit", Faction::Enemy, UnitComponentKind::BaseEnemy),
                            FactionTemplate(engine, "CitizenUnit", Faction::Citizen, UnitComponentKind::BaseUnit)};
  return creater;
}

}  // namespace gg
