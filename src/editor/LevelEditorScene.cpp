// The level editor scene: the size and name fields with their buttons, the chosen picture
// ("brush"), the palette of cell codes with their pictures (grass, hole, obstacle, every
// enemy kind, every villager kind, every hero, the units from the unit definitions), the
// grid of cells, a help line and the notice line. Made of interface elements only.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "editor/EditorScreenLayout.h"
#include "editor/EditorSolveStatus.h"
#include "editor/LevelEditorScene.h"
#include "editor/LevelName.h"
#include "editor/EditorSuggest.h"
#include "editor/MapGenerate.h"
#include "editor/TileMap.h"
#include "frame/ArtColors.h"
#include "frame/CellCode.h"
#include "frame/Collaborator.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "services/BannerRoom.h"
#include "skills/SkillScripts.h"
#include "units/UnitLibrary.h"

namespace gg {

namespace {

constexpr Color kSection{0.165f, 0.106f, 0.176f, 0.82f};
constexpr Color kSlot{1, 0.965f, 0.878f, 1};
constexpr Color kLabel{1, 0.965f, 0.878f, 1};

// A box at (x, y) from the parent's top-left corner, y downward.
UIPlace TopLeft(float x, float y, float w, float h) { return UIPlace::At({0, 1}, {w, h}, {x, -y}).WithPivot({0, 1}); }

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int size, const UIPlace& place,
            TextAlign align = TextAlign::Left) {
  Text* t = MakeText(parent, name, text, size, place, align, kLabel);
  t->bold = true;
  t->horizontalWrap = false;
  return t;
}

Button* LabelButton(Engine& engine, GameObject* parent, const std::string& name, const char* picture,
                    const std::string& label, const UIPlace& place) {
  Button* b = MakeButton(parent, name, UISprite(engine, picture), label, 48, place);
  if (Text* t = b->gameObject()->GetComponentInChildren<Text>(true)) {
    t->color = Color::White();
    OutlineLabel(t, kInk, 3);
  }
  return b;
}

InputField* Field(GameObject* parent, const std::string& name, const std::string& placeholder, int limit,
                  const UIPlace& place) {
  InputField* f = MakeInputField(parent, name, Sprite{}, placeholder, 48, place);
  auto* frame = f->gameObject()->AddComponent<Outline>();
  frame->effectColor = kInk;
  frame->effectDistance = {4, -4};
  f->characterLimit = limit;
  return f;
}

template <class F>
void OnClick(Button* b, MapGenerate* editor, F command) {
  Ref<MapGenerate> target = editor;
  b->onClick.AddPersistentListener([command, target, e = b->engine()] {
    if (MapGenerate* m = Found(*e, target.get())) command(*m);
  });
}

// One palette entry: the code it paints, its picture, its name under the picture and what
// it is (beside the brush once chosen).
struct PaletteEntry {
  std::string code;  // the cell code in decimal, or MapGenerate::kNoCell
  std::string picture;
  std::string name;
  std::string what;
};

std::string Joined(const std::vector<const UnitDefinition*>& defs) {
  std::string out;
  for (const UnitDefinition* d : defs) out += (out.empty() ? "" : " / ") + d->info->nameHero;
  return out;
}

// Enemy kinds nearest to 0 first, then villagers and heroes by ascending ID; one entry per
// code, shown with the picture of the first definition of that ID (by name).
std::vector<PaletteEntry> PaletteEntries(Engine& engine) {
  // The cell kinds without a unit, one picture each.
  std::vector<PaletteEntry> out{{std::to_string(CellCode::kPlain), "grass_1", "Grass", "grass"},
                                {std::to_string(CellCode::kHole), "hole_1", "Hole", "hole"},
                                {std::to_string(CellCode::kObstacle), "obstacle_1", "Rock", "obstacle"},
                                {MapGenerate::kNoCell, "", "No cell", "no cell: a short row ends here"}};
  std::unique_ptr<UnitLibrary> units = UnitLibrary::Load(engine, HeroSkillScripts());
  auto add = [&](Faction faction, CellKind expected, const char* kind, bool reverse) {
    std::vector<const UnitDefinition*> defs = units->OfFaction(faction);
    std::vector<PaletteEntry> group;
    for (size_t i = 0; i < defs.size();) {
      const int id = defs[i]->info->ID;
      std::vector<const UnitDefinition*> same;
      for (; i < defs.size() && defs[i]->info->ID == id; ++i) same.push_back(defs[i]);
      const int code = CellCode::CodeFor(expected, id);
      if (CellCode::KindOf(code) != expected) {
        engine.log().Error("level editor: " + same.front()->file + ": ID " + std::to_string(id) +
                           " gives cell code " + std::to_string(code) + ", which is no " + kind + " cell; left out of the palette");
        continue;
      }
      group.push_back({std::to_string(code), same.front()->info->avatar, same.front()->info->nameHero,
                       std::string(kind) + ": " + Joined(same)});
    }
    if (reverse) std::reverse(group.begin(), group.end());
    out.insert(out.end(), group.begin(), group.end());
  };
  add(Faction::Enemy, CellKind::Enemy, "enemy", true);
  add(Faction::Citizen, CellKind::Citizen, "villager", false);
  add(Faction::Hero, CellKind::HeroSpawn, "hero", false);
  return out;
}

// The palette: one slot per entry, its picture (the button, named with the code) over its
// name. Clicking a picture chooses it as the brush and names it, with its code, beside the
// brush box.
void BuildPalette(Engine& engine, GameObject* section, MapGenerate* editor, Text* brushName) {
  ScrollRect* scroll = MakeScrollView(section, "Palette", UIPlace::Fill({16, 16, 16, 16}), false, true);
  scroll->movementType = ScrollRect::MovementType::Clamped;
  RectTransform* content = scroll->content.get();
  auto* layout = content->gameObject()->AddComponent<GridLayoutGroup>();
  layout->cellSize = {118, 144};
  layout->spacing = {10, 10};
  layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = 8;
  layout->childAlignment = TextAnchor::UpperCenter;
  layout->padding = {0, 0, 6, 6};
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  editor->buttonManager = content->gameObject();

  for (const PaletteEntry& e : PaletteEntries(engine)) {
    const std::string& code = e.code;
    Image* slot = MakeImage(content->gameObject(), "slot " + code, Sprite{}, UIPlace::Center({118, 144}), kSlot);
    slot->raycastTarget = false;
    Button* pick = MakeButton(slot->gameObject(), code, e.picture.empty() ? Sprite{} : UISprite(engine, e.picture), "", 0,
                              UIPlace::At({0.5f, 1}, {96, 96}, {0, -4}).WithPivot({0.5f, 1}));
    auto* picture = pick->GetComponent<Image>();
    picture->preserveAspect = true;
    if (code == MapGenerate::kNoCell) picture->color = MapGenerate::kNoCellColor;
    // Two short lines at most ("Goblin / Scout"), smaller for a long name.
    Text* name = MakeText(slot->gameObject(), "Name", e.name, 24, UIPlace::At({0.5f, 0}, {110, 46}, {0, 2}).WithPivot({0.5f, 0}),
                          TextAlign::Center, kInk);
    name->bold = true;
    name->horizontalWrap = true;
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 14;
    name->resizeTextMaxSize = 24;
    Ref<Image> chosen = picture;
    Ref<Text> label = brushName;
    const std::string what = code + "  " + e.what;
    Ref<MapGenerate> target = editor;
    pick->onClick.AddPersistentListener([chosen, label, what, target, &engine] {
      if (MapGenerate* m = Found(engine, target.get())) m->setCurrentTile(chosen.get());
      if (Text* t = label.get()) t->text = what;
    });
  }
}

// The cell template: a picture that forwards a press and the pointer entering (a sweep with
// the button held) to the editor.
Image* MakeCellTemplate(Engine& engine, MapGenerate* editor) {
  GameObject* tpl = engine.CreateTemplate("Cell");
  tpl->SetLayer(5);
  tpl->AddComponent<RectTransform>()->SetSizeDelta({100, 100});
  auto* image = tpl->AddComponent<Image>();
  auto* trigger = tpl->AddComponent<EventTrigger>();
  trigger->AddEntry(EventTriggerType::PointerDown);
  trigger->AddEntry(EventTriggerType::PointerEnter);
  tpl->AddComponent<TileMap>()->editor = editor;  // every copy keeps it
  return image;
}

}  // namespace

void SetupLevelEditorScene(Engine& engine) {
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->backgroundColor = {0.55f, 0.8f, 0.42f, 1};

  auto* editor = engine.CreateObject("MapGenerate")->AddComponent<MapGenerate>();
  editor->_grassTile = UISprite(engine, "grass_1");
  editor->tile_prefab = MakeCellTemplate(engine, editor);

  GameObject* canvas = MakeCanvas(engine, "EditorCanvas");
  MakePanel(canvas, "Background", UISprite(engine, "bg_meadow"))->raycastTarget = false;

  // ---- Title ----
  // The title keeps to the band between the home button and the browser's Copy link button
  // (both placed from the centre, so they stay apart on any width), smaller where its font
  // runs wider.
  Text* title = Label(canvas, "Title", "LEVEL EDITOR", 72, UIPlace::At({0.5f, 1}, {620, 130}, {0, -10}).WithPivot({0.5f, 1}),
                      TextAlign::Center);
  title->resizeTextForBestFit = true;
  title->resizeTextMinSize = 40;
  title->resizeTextMaxSize = 72;
  title->color = {1, 0.85f, 0.25f, 1};
  OutlineLabel(title, kInk, 5);
  Button* back = MakeButton(canvas, "back", UISprite(engine, "button_yellow"), "", 0, TopLeft(20, 20, 150, 110));
  MakeImage(back->gameObject(), "Icon", UISprite(engine, "icon_home"), UIPlace::Center({90, 90}))->raycastTarget = false;
  back->onClick.AddPersistentListener([&engine] { engine.scenes().LoadScene(1); });
#ifdef __EMSCRIPTEN__
  // The browser build shares boards as links to the page.
  Button* link = LabelButton(engine, canvas, "link", "button_blue", "Copy link",
                             UIPlace::At({0.5f, 1}, {200, 100}, {320, -25}).WithPivot({0, 1}));
  if (Text* t = link->gameObject()->GetComponentInChildren<Text>(true)) t->fontSize = 32;
  OnClick(link, editor, [](MapGenerate& m) { m.CopyLink(); });
#endif

  // ---- Size, name and brush ----
  Image* controls = MakeImage(canvas, "Controls", Sprite{}, TopLeft(20, 150, 1040, 270), kSection);
  controls->raycastTarget = false;
  GameObject* c = controls->gameObject();
  Label(c, "WidthLabel", "W", 48, TopLeft(20, 20, 60, 110));
  editor->_inputWidth = Field(c, "width", "cols", 6, TopLeft(80, 25, 150, 100));
  Label(c, "HeightLabel", "H", 48, TopLeft(260, 20, 60, 110));
  editor->_inputHeight = Field(c, "height", "rows", 6, TopLeft(320, 25, 150, 100));
  Button* generate = LabelButton(engine, c, "generate", "button_green", "Generate", TopLeft(490, 20, 190, 110));
  OnClick(generate, editor, [](MapGenerate& m) { m.StartGenMap(); });
  // A generated level of the grid's size at the difficulty beside it, to change.
  auto* suggest = editor->gameObject()->AddComponent<EditorSuggest>();
  suggest->editor = editor;
  Button* suggestButton = LabelButton(engine, c, "suggest", "button_yellow", "Suggest", TopLeft(690, 20, 190, 110));
  suggestButton->onClick.AddPersistentListener([s = Ref<EditorSuggest>(suggest)] {
    if (EditorSuggest* x = s.get()) x->Suggest();
  });
  Label(c, "NameLabel", "Name", 48, TopLeft(20, 150, 170, 110));
  editor->_inputName = Field(c, "name", "e.g. 13", int(kMaxLevelNameLength), TopLeft(200, 155, 210, 100));
  Button* save = LabelButton(engine, c, "save", "button_blue", "Save", TopLeft(420, 150, 130, 110));
  OnClick(save, editor, [](MapGenerate& m) { m.SaveItemInfo(); });
  // Space's play-test, for a finger.
  Button* play = LabelButton(engine, c, "play", "button_green", "Play", TopLeft(560, 150, 130, 110));
  OnClick(play, editor, [](MapGenerate& m) { m.PlayTest(); });
  Button* level = LabelButton(engine, c, "difficulty", "button_blue", "Level 1", TopLeft(700, 150, 180, 110));
  suggest->difficultyLabel = level->gameObject()->GetComponentInChildren<Text>(true);
  level->onClick.AddPersistentListener([s = Ref<EditorSuggest>(suggest)] {
    if (EditorSuggest* x = s.get()) x->NextDifficulty();
  });
  // Six buttons share the room of four: their words on one line, as large as fits.
  for (Button* b : {generate, suggestButton, save, play, level})
    if (Text* t = b->gameObject()->GetComponentInChildren<Text>(true)) {
      t->horizontalWrap = false;
      t->resizeTextForBestFit = true;
      t->resizeTextMinSize = 24;
      t->resizeTextMaxSize = 38;
    }

  Image* brushBox = MakeImage(c, "BrushBox", Sprite{}, TopLeft(890, 20, 130, 200), kSlot);
  brushBox->raycastTarget = false;
  Image* preview = MakeImage(brushBox->gameObject(), "Brush", Sprite{}, UIPlace::Center({120, 120}), Color{1, 1, 1, 0});
  preview->preserveAspect = true;
  preview->raycastTarget = false;
  editor->_currentTilePreview = preview;
  Text* brushName = MakeText(c, "BrushName", "pick a cell kind", 30, TopLeft(870, 224, 170, 40), TextAlign::Center,
                             kLabel);
  brushName->resizeTextForBestFit = true;
  brushName->resizeTextMinSize = 16;
  brushName->resizeTextMaxSize = 30;
  brushName->horizontalWrap = false;

  // ---- Palette ----
  Image* palette = MakeImage(canvas, "PaletteSection", Sprite{}, TopLeft(20, 440, 1040, 344), kSection);
  palette->raycastTarget = false;
  BuildPalette(engine, palette->gameObject(), editor, brushName);

  // ---- The grid ----
  // Ends EditorScreenLayout::kLinesHeight above the banner's band: room for the help, notice
  // and solvability lines.
  Image* board = MakeImage(canvas, "Board", Sprite{}, TopLeft(20, 804, 1040, EditorScreenLayout::kTallBoardHeight), kSection);
  board->raycastTarget = false;
  RectTransform* gridBox = MakeRect(board->gameObject(), "Grid", UIPlace::Center({980, EditorScreenLayout::kTallBoardHeight - 40}));
  auto* grid = gridBox->gameObject()->AddComponent<GridLayoutGroup>();
  grid->childAlignment = TextAnchor::MiddleCenter;
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  editor->grid = grid;
  auto* arrange = canvas->AddComponent<EditorScreenLayout>();
  arrange->board = board->GetComponent<RectTransform>();
  arrange->grid = gridBox;
  arrange->editor = editor;

  // ---- Help, notices and the solvability line ----
  // All above the bottom banner's band, in either orientation: the banner comes and goes (or
  // fails), the lines stay put and never under it.
  Text* help = Label(canvas, "Help", "Hold and sweep to paint  -  Play or Space: try it", 32,
                     UIPlace::BottomBand(44, BannerRoom::kBand + 120), TextAlign::Center);
  OutlineLabel(help, kInk, 2);
  Text* notice = MakeText(canvas, "Notice", "", 34, UIPlace::BottomBand(64, BannerRoom::kBand + 52), TextAlign::Center,
                          Color::White());
  notice->bold = true;
  notice->resizeTextForBestFit = true;
  notice->resizeTextMinSize = 18;
  notice->resizeTextMaxSize = 34;
  OutlineLabel(notice, kInk, 3);
  editor->notiText = notice;
  Text* solvable = Label(canvas, "SolveStatus", "", 34, UIPlace::BottomBand(44, BannerRoom::kBand + 6), TextAlign::Center);
  OutlineLabel(solvable, kInk, 2);
  auto* status = engine.CreateObject("SolveStatus")->AddComponent<EditorSolveStatus>();
  status->label = solvable;
  status->editor = editor;
  editor->solvability = status;
}

}  // namespace gg
