// The game-play scene: the camera with its meadow backdrop, the managers and the persistent
// services, the board's tile and decoration templates, and the interface — the start menu,
// the level-select panel, the board's own controls with room for the hero bar at the
// bottom, and the player aids (the tutorial with its notice panel, the hints).
#include <algorithm>
#include <string>

#include "aids/AidsInterface.h"
#include "aids/TutorialManager.h"
#include "audio/SoundManager.h"
#include "audio/SoundSettingsUI.h"
#include "board/BoardTemplates.h"
#include "board/GridManager.h"
#include "frame/ArtColors.h"
#include "frame/CameraManager.h"
#include "frame/Collaborator.h"
#include "frame/FxPooling.h"
#include "frame/GameManager.h"
#include "frame/LevelCatalogue.h"
#include "frame/PlayEvents.h"
#include "platform/Camera.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/MotionSetting.h"
#include "platform/Settings.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "play/GeneratedPlay.h"
#include "play/PlayContext.h"
#include "screens/BattleButtons.h"
#include "screens/BattleButtonsAside.h"
#include "screens/BattleSpeed.h"
#include "screens/BoardKeys.h"
#include "screens/UndoButtons.h"
#include "screens/BoardScreenLayout.h"
#include "screens/DeploymentMarks.h"
#include "screens/EndPanel.h"
#include "screens/EndPanelBuilder.h"
#include "screens/GamePlayScene.h"
#include "screens/HeroBar.h"
#include "screens/HeroBarBuilder.h"
#include "screens/HeroBarGestures.h"
#include "screens/FightGate.h"
#include "screens/KeyboardDeployment.h"
#include "screens/LinkedLevelLine.h"
#include "screens/MenuManager.h"
#include "screens/OwnLevelLine.h"
#include "screens/PanelSelectLevel.h"
#include "screens/RefusalNote.h"
#include "screens/WhyView.h"
#include "services/AdManager.h"
#include "services/BannerRoom.h"
#include "services/FirebaseManager.h"
#include "services/Services.h"
#include "skills/SkillScripts.h"
#include "units/UnitManager.h"
#include "units/UnitTemplates.h"

namespace gg {

namespace {

// Keeps a picture behind the board covering the camera's whole view, whatever size the
// board framing gives the camera.
class CameraBackdrop : public ComponentT<CameraBackdrop> {
 public:
  void LateUpdate() override {
    auto* r = GetComponent<SpriteRenderer>();
    Camera* cam = engine()->mainCamera();
    if (!r || !cam) return;
    Vec2 picture = r->sprite.worldSize();
    if (picture.x <= 0 || picture.y <= 0) return;
    float viewH = cam->orthographicSize * 2, viewW = viewH * cam->aspect();
    float s = std::max(viewW / picture.x, viewH / picture.y);
    Vec3 at = cam->transform()->position();
    transform()->SetPosition({at.x, at.y, 0});
    transform()->SetLocalScale({s, s, 1});
  }
};


Button* MakeLabelButton(GameObject* parent, Engine& engine, const std::string& name, const char* picture,
                        const std::string& label, const UIPlace& place) {
  Button* b = MakeButton(parent, name, UISprite(engine, picture), label, 64, place);
  if (Text* t = b->gameObject()->GetComponentInChildren<Text>(true)) {
    t->color = Color::White();
    OutlineLabel(t, kInk, 3);
  }
  return b;
}

template <class F>
void OnClick(Button* b, F command) {
  b->onClick.AddPersistentListener([command, e = b->engine()] {
    if (MenuManager* m = Found(*e, MenuManager::Instance())) command(*m);
  });
}

// The level button template: the picture with its number; its first child is the marker of
// the newest level.
Button* MakeLevelButtonTemplate(Engine& engine) {
  GameObject* tpl = engine.CreateTemplate("LevelButton");
  tpl->SetLayer(5);
  auto* rt = tpl->AddComponent<RectTransform>();
  rt->SetSizeDelta({220, 380});
  auto* image = tpl->AddComponent<Image>();
  image->sprite = UISprite(engine, "level_button");
  image->preserveAspect = true;
  auto* button = tpl->AddComponent<Button>();
  button->targetGraphic = image;
  button->disabledColor = Color::White();  // the lock picture says it already
  Image* marker = MakeImage(tpl, "Marker", UISprite(engine, "star"), UIPlace::At({0.5f, 1}, {110, 110}, {0, -30}));
  marker->raycastTarget = false;
  Text* number = MakeText(tpl, "Number", "1", 96, UIPlace::Center({220, 220}, {0, -6}));
  OutlineLabel(number, kInk, 4);
  // A won level's tick on the picture's bottom-right rim, under the number's digits (a two-digit
  // number reaches the corner) and above the mark band, which a row at the view's bottom edge
  // may leave out of sight (PanelSelectLevel shows it).
  Image* solved = MakeImage(tpl, "Solved", UISprite(engine, "tick"), UIPlace::At({1, 0}, {76, 76}, {-2, 72}).WithPivot({1, 0}));
  solved->raycastTarget = false;
  solved->gameObject()->SetActive(false);
  return button;
}

// The chapter header template of the level select: the chapter's name across the panel.
Text* MakeChapterTitleTemplate(Engine& engine) {
  GameObject* tpl = engine.CreateTemplate("ChapterTitle");
  tpl->SetLayer(5);
  tpl->AddComponent<RectTransform>();
  auto* title = tpl->AddComponent<Text>();
  title->fontSize = 58;
  // The name and the progress on one line, set smaller where a long name needs it.
  title->resizeTextForBestFit = true;
  title->resizeTextMinSize = 34;
  title->resizeTextMaxSize = 58;
  title->horizontalWrap = false;
  title->bold = true;
  title->alignment = TextAlign::Center;
  title->color = kInk;
  title->raycastTarget = false;
  return title;
}

const char* MotionLabel(bool reduced) { return reduced ? "Motion: less" : "Motion: full"; }

// The motion setting's button, under the music and sound buttons: each click turns reduced
// motion on or off and says which.
void BuildMotionToggle(Engine& engine, GameObject* menuPanel) {
  Button* motion = MakeButton(menuPanel, "motion", UISprite(engine, "button_blue"), "", 0,
                              UIPlace::At({1, 1}, {324, 96}, {-40, -220}).WithPivot({1, 1}));
  Text* label = MakeText(motion->gameObject(), "Label", MotionLabel(MotionSetting::Of(engine).reduced()), 38,
                         UIPlace::Fill(), TextAlign::Center, Color::White());
  OutlineLabel(label, kInk, 2);
  label->raycastTarget = false;
  Ref<Text> shown = label;
  motion->onClick.AddPersistentListener([&engine, shown] {
    MotionSetting& setting = MotionSetting::Of(engine);
    setting.SetReduced(!setting.reduced());
    if (Text* t = shown.get()) t->text = MotionLabel(setting.reduced());
    if (SoundManager* s = SoundManager::Instance()) s->PlayUIClick();
  });
}

void BuildMenu(Engine& engine, GameObject* canvas, MenuManager* menu, PanelSelectLevel* panel) {
  Image* root = MakePanel(canvas, "Menu", UISprite(engine, "bg_meadow"));
  GameObject* m = root->gameObject();
  // The logo stands under the corner buttons (Editor on the left, Motion on the right), not
  // behind them, and over the title.
  MakeImage(m, "Logo", UISprite(engine, "logo"), UIPlace::At({0.5f, 1}, {660, 330}, {0, -350}))->raycastTarget = false;
  Text* title = MakeText(m, "Title", "GRIDGUARD", 120, UIPlace::At({0.5f, 1}, {1000, 160}, {0, -720}),
                         TextAlign::Center, Color{1, 0.85f, 0.25f, 1});
  OutlineLabel(title, kInk, 6);
  Text* stage = MakeText(m, "Stage", "Stage 1", 64, UIPlace::At({0.5f, 0}, {800, 100}, {0, 900}), TextAlign::Center,
                         Color::White());
  OutlineLabel(stage, kInk, 4);
  panel->stageText = stage;

  Button* play = MakeLabelButton(m, engine, "play", "button_green", "Play", UIPlace::At({0.5f, 0}, {560, 200}, {0, 680}));
  OnClick(play, [](MenuManager& mm) { mm.PlayerNewsetLevel(); });
  Button* levels =
      MakeLabelButton(m, engine, "levels", "button_blue", "Levels", UIPlace::At({0.5f, 0}, {560, 200}, {0, 440}));
  OnClick(levels, [](MenuManager& mm) { mm.SetPanelLevelSelect(); });
  // The puzzle of the day, under Levels.
  Button* daily =
      MakeLabelButton(m, engine, "daily", "button_yellow", "Daily", UIPlace::At({0.5f, 0}, {560, 200}, {0, 200}));
  OnClick(daily, [](MenuManager& mm) { mm.PlayDaily(); });
  // The level editor is a designer's tool: its levels take the place of every stage, so
  // the menu offers it only with the designer setting on, in the corner under the line that
  // says when its level is being played.
  if (engine.settings().GetBool(kDesignerSetting)) {
    Button* editor =
        MakeLabelButton(m, engine, "editor", "button_yellow", "Editor", UIPlace::At({0, 1}, {300, 150}, {40, -190}).WithPivot({0, 1}));
    editor->onClick.AddPersistentListener([&engine] { engine.scenes().LoadScene("LevelEditor"); });
  }
  BuildOwnLevelLine(engine, m, false, UIPlace::At({0, 1}, {450, 110}, {40, -50}).WithPivot({0, 1}));
  BuildMotionToggle(engine, m);
  BuildLinkedLevelLine(engine, m, play->gameObject(), menu);
  menu->_menuPanel = m;
}



void BuildBoardControls(Engine& engine, GameObject* canvas, MenuManager* menu) {
  // The board's controls stand above the bottom banner ad while it shows, so the ad never
  // covers the hero bar.
  RectTransform* hud = MakeRect(canvas, "Board", UIPlace::Fill());
  GameObject* h = hud->gameObject();
  h->AddComponent<BannerRoom>();
  // Room at the bottom for the hero bar (the bottom 30 % of the screen is its drop zone).
  Image* bar = MakeImage(h, "HeroBar", UISprite(engine, "bar_bg"), UIPlace::BottomBand(300));
  bar->raycastTarget = false;
  Button* back = MakeButton(h, "menu", UISprite(engine, "button_yellow"), "", 0,
                            UIPlace::At({0, 1}, {190, 150}, {40, -50}).WithPivot({0, 1}));
  MakeImage(back->gameObject(), "Icon", UISprite(engine, "icon_home"), UIPlace::Center({100, 100}))->raycastTarget =
      false;
  OnClick(back, [](MenuManager& mm) { mm.BackToMenu(); });
  // Between the menu button and the music and sound buttons.
  BuildOwnLevelLine(engine, h, true, UIPlace::At({0, 1}, {450, 110}, {250, -50}).WithPivot({0, 1}));
  menu->_boardPanel = h;
}

PanelSelectLevel* BuildLevelSelect(Engine& engine, GameObject* canvas, MenuManager* menu, LevelCatalogue* levels) {
  // A dimmed full-screen backdrop that also keeps clicks off what lies beneath.
  Image* dim = MakePanel(canvas, "LevelSelect", Sprite{}, UIPlace::Fill(), Color{0.05f, 0.03f, 0.08f, 0.6f});
  GameObject* p = dim->gameObject();
  auto* panel = p->AddComponent<PanelSelectLevel>();
  panel->catalogue = levels;
  Image* frame = MakeImage(p, "Frame", UISprite(engine, "panel"), UIPlace::Center({1020, 1560}, {0, -20}));
  GameObject* f = frame->gameObject();
  Text* title = MakeText(f, "Title", "Select Level", 80, UIPlace::TopBand(140, 40), TextAlign::Center, kInk);
  title->bold = true;

  ScrollRect* scroll = MakeScrollView(f, "Scroll", UIPlace::Fill({40, 40, 200, 60}), false, true);
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // The panel places its chapter headers and buttons in the container and sizes it.
  RectTransform* content = scroll->content.get();

  // At the list's end: generated levels at a difficulty, open at any time.
  RectTransform* footer = MakeRect(content->gameObject(), "MorePuzzles", UIPlace::Fill());
  Text* more = MakeText(footer->gameObject(), "More", "More puzzles", 46,
                        UIPlace::At({0, 0.5f}, {400, 120}, {20, 0}).WithPivot({0, 0.5f}), TextAlign::Left, kInk);
  more->bold = true;
  for (int d = 1; d <= 4; ++d) {
    Button* b = MakeLabelButton(footer->gameObject(), engine, "more" + std::to_string(d),
                                d < 3 ? "button_green" : "button_yellow", std::to_string(d),
                                UIPlace::At({1, 0.5f}, {120, 120}, {-20 - 134.0f * float(4 - d), 0}).WithPivot({1, 0.5f}));
    OnClick(b, [d](MenuManager& mm) { mm.PlayMorePuzzles(d); });
  }

  // On the frame's corner, below its top edge: above it the button would reach under the music
  // and sound buttons.
  Button* close = MakeButton(f, "close", UISprite(engine, "button_red"), "X", 64,
                             UIPlace::At({1, 1}, {130, 110}, {20, -10}).WithPivot({1, 1}));
  OnClick(close, [](MenuManager& mm) { mm.SetPanelLevelSelect(); });

  panel->_btnLevel = MakeLevelButtonTemplate(engine);
  panel->_chapterTitle = MakeChapterTitleTemplate(engine);
  panel->_pageManager = content;
  panel->scrollRect = scroll;
  panel->footer = footer;
  panel->_imageLevelUnlock = UISprite(engine, "level_button");
  panel->_imageLevelLock = UISprite(engine, "level_button_locked");
  menu->_selecteLevelPanel = p;
  menu->levelSelect = panel;
  menu->catalogue = levels;
  return panel;
}

}  // namespace

void SetupGamePlayScene(Engine& engine) {
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform()->SetPosition({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.55f, 0.8f, 0.42f, 1};
  cam->AddComponent<CameraManager>();
  GameObject* backdrop = engine.CreateObject("Backdrop");
  auto* back = backdrop->AddComponent<SpriteRenderer>();
  back->sprite = DrawSystem::Of(engine).LoadSprite("bg_meadow");
  back->sortingLayerName = "Background";
  backdrop->AddComponent<CameraBackdrop>();

  auto* gameManager = engine.CreateObject("GameManager")->AddComponent<GameManager>();
  // The pool lives for the whole run: a later load of this scene uses the first one (a second
  // would only remove itself).
  FxPooling* fx = FxPooling::Instance();
  if (!fx) fx = engine.CreateObject("FxPooling")->AddComponent<FxPooling>();

  // ---- The board ----
  auto* grid = engine.CreateObject("GridManager")->AddComponent<GridManager>();
  BuildBoardTemplates(engine, *grid, cam);

  // ---- Units ----
  UnitManager* units = SetupUnits(engine, HeroSkillScripts());
  GameObject* battleButtons = BuildBattleButtons(engine, *units);

  // ---- Interface ----
  auto* menu = engine.CreateObject("MenuManager")->AddComponent<MenuManager>();
  GameObject* canvas = MakeCanvas(engine, "MenuCanvas", 0);
  BuildBoardControls(engine, canvas, menu);
  // The panel is made before the menu so the stage label can be handed to it.
  GameObject* menuCanvas = MakeCanvas(engine, "StartCanvas", 1);
  // The catalogue loads its levels just before its panel wakes.
  auto* catalogue = engine.CreateObject("LevelCatalogue")->AddComponent<LevelCatalogue>();
  GameObject* panelCanvas = MakeCanvas(engine, "LevelSelectCanvas", 2);
  PanelSelectLevel* panel = BuildLevelSelect(engine, panelCanvas, menu, catalogue);
  BuildMenu(engine, menuCanvas, menu, panel);

  // ---- hero bar and end panel ----
  BuildHeroBar(engine, canvas, menu);
  NativeAdSlot* adSlot = BuildEndPanel(engine, menu);

  // ---- aids ----
  // The tutorial with its notice panel, and the hints.
  const AidsInterface aids = BuildAidsInterface(engine, menu->_boardPanel.get());
  TutorialManager* tut = aids.lessons.get();
  if (GameObject* board = menu->_boardPanel.get()) {
    auto* layout = board->AddComponent<BoardScreenLayout>();
    for (GameObject* c : board->children()) {
      if (c->name() == "hint") layout->hint = c->GetComponent<RectTransform>();
      if (c->name() == "HeroBar") layout->heroBar = c->GetComponent<RectTransform>();
    }
    if (Image* info = menu->heroBarGestures->heroInfo.get()) layout->heroInfo = info->GetComponent<RectTransform>();
    BuildBattleSpeed(engine, board, layout->hint.get());
  }
  menu->lessons = tut;
  menu->heroBar->lessons = tut;
  menu->heroBarGestures->lessons = tut;
  menu->endPanel->lessons = tut;
  // ---- end of aids ----

  // ---- audio and services ----
  // Over the start menu and the board, under the level panel and the end panel.
  GameObject* soundObject = BuildSoundSettings(engine, MakeCanvas(engine, "SoundCanvas", 1));
  SoundManager* sound = soundObject ? soundObject->GetComponent<SoundManager>() : nullptr;
  AdManager* ads = nullptr;
  FirebaseManager* analytics = nullptr;
  InstallServices(engine, adSlot, &ads, &analytics);
  // Every box of this scene that makes room for the banner follows the one ads manager.
  if (Found(engine, ads))
    for (BannerRoom* room : engine.FindObjectsOfType<BannerRoom>(true)) room->ads = ads;

  // ---- play context and events ----
  // One context and one hub for this scene. The context hands the managers their
  // collaborators and subscribes the sound before the units, so a cue is heard before the
  // lesson it opens; the bar is built on a loaded level before the lessons close theirs.
  GameObject* playObject = engine.CreateObject("PlayContext");
  auto* play = playObject->AddComponent<PlayContext>();
  play->events = playObject->AddComponent<PlayEvents>();
  play->board = grid;
  play->units = units;
  play->state = gameManager;
  play->catalogue = catalogue;
  play->effects = fx;  // the run's one pool (see above)
  play->camera = cam->GetComponent<CameraManager>();
  play->sound = sound;
  play->barGhost = menu->heroBar;
  auto* generated = playObject->AddComponent<GeneratedPlay>();
  generated->state = gameManager;
  generated->Listen(*play->events.get());
  play->generated = generated;
  menu->generated = generated;
  menu->endPanel->generated = generated;
  menu->sound = sound;
  menu->endPanel->sound = sound;
  menu->endPanel->catalogue = catalogue;
  panel->sound = sound;
  // The screens hear a loaded level first: the bar is built, and its lessons called, while
  // the level is still being set up, before the units begin deployment. (The sound has no
  // cue for the events the screens hear.)
  menu->heroBar->Listen(*play->events.get());
  menu->endPanel->Listen(*play->events.get());
  play->Wire();
  aids.Join(*play, analytics, ads);
  menu->play = play;

  // ---- refused actions: a sound (the sound's cue) and a short line where it happened ----
  FightGate* fightGate = battleButtons ? battleButtons->GetComponentInChildren<FightGate>(true) : nullptr;
  if (Found(engine, fightGate)) {
    fightGate->bar = menu->heroBar;
    fightGate->events = play->events;
  }
  RefusalNote* refusals = BuildRefusalNote(engine, *play->events.get(), fightGate ? fightGate->gameObject() : nullptr);

  // ---- marks that do not rely on colour: warnings on lit villagers and heroes, strike order ----
  engine.CreateObject("DeploymentMarks")->AddComponent<DeploymentMarks>()->lessons = tut;

  // ---- why a battle was lost ----
  WhyView* why = BuildWhyView(engine, menu->endPanel.get());
  if (battleButtons) {
    auto* aside = battleButtons->AddComponent<BattleButtonsAside>();
    for (GameObject* c : battleButtons->children())
      if (c->name() == "BattleButtons") aside->buttons = c;
    aside->endPanel = menu->endPanel;
    aside->whyView = why;
  }

  // ---- keyboard play ----
  // After the menu manager, so its keys see a waiting placement before this one places.
  GameObject* cursorObject = engine.CreateObject("KeyboardCursor");
  auto* cursor = cursorObject->AddComponent<SpriteRenderer>();
  cursor->sprite = DrawSystem::Of(engine).LoadSprite("cell_cursor");
  cursor->sortingLayerName = "Effect";
  cursor->sortingOrder = 50;
  cursorObject->SetActive(false);
  auto* keyboard = engine.CreateObject("KeyboardDeployment")->AddComponent<KeyboardDeployment>();
  keyboard->menu = menu;
  keyboard->cursor = cursor;
  keyboard->bar = menu->heroBar;
  keyboard->gestures = menu->heroBarGestures;
  keyboard->endPanel = menu->endPanel;

  // ---- keys ----
  auto* keys = menu->gameObject()->AddComponent<BoardKeys>();
  keys->menu = menu;
  keys->endPanel = menu->endPanel;
  keys->bar = menu->heroBar;
  keys->gestures = menu->heroBarGestures;
  keys->keyboard = keyboard;
  menu->keys = keys;
  if (GameObject* board = menu->_boardPanel.get())
    if (auto* layout = board->GetComponent<BoardScreenLayout>())
      if (UndoButtons* undo = BuildUndoButtons(engine, board, layout->hint.get(), keys); undo && refusals) {
        // The keys' undo and redo, refused, are told over the pair (undo stands above redo).
        if (Button* b = undo->undo.get()) {
          refusals->AddControlLine("undo", b->gameObject(), false);
          refusals->AddControlLine("redo", b->gameObject(), false);
        }
      }
}

}  // namespace gg
