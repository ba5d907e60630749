// Hero bar look: a card per hero (avatar medallion, direction arrow, count badge, golden
// glow while held) in a horizontally scrolling row, centred while the row fits the bar.
#include "screens/HeroBarBuilder.h"

#include "frame/ArtColors.h"
#include "platform/Engine.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIOpenClose.h"
#include "screens/ButtonHero.h"
#include "screens/EasyTweenAutoStart.h"
#include "screens/HeroBar.h"
#include "screens/HeroBarGestures.h"
#include "screens/MenuManager.h"
#include "screens/ScrollEdgeCues.h"
#include "services/BannerRoom.h"

namespace gg {

namespace {

constexpr float kBarHeight = 300;
// Above the board's canvases, the sound buttons' and the level panel's; under the end panel.
constexpr int kInfoCanvasOrder = 3;
constexpr Vec2 kCard{190, 236};

GameObject* ChildNamed(GameObject* parent, const char* name) {
  if (!parent) return nullptr;
  for (GameObject* c : parent->children())
    if (c->name() == name) return c;
  return nullptr;
}

ButtonHero* MakeButtonTemplate(Engine& engine) {
  GameObject* tpl = engine.CreateTemplate("HeroButton");
  tpl->SetLayer(5);
  tpl->AddComponent<RectTransform>()->SetSizeDelta(kCard);
  // The whole card catches the press; its pictures are drawn by the children.
  tpl->AddComponent<Image>()->color = Color::Clear();
  tpl->AddComponent<EventTrigger>()->AddEntry(EventTriggerType::PointerDown);
  auto* button = tpl->AddComponent<ButtonHero>();

  Image* glow = MakeImage(tpl, "Highlight", UISprite(engine, "level_button"), UIPlace::Fill({-14, -14, -14, -14}));
  glow->raycastTarget = false;
  glow->gameObject()->SetActive(false);
  button->selectedHighLight = glow;
  MakeImage(tpl, "Card", UISprite(engine, "panel"), UIPlace::Fill())->raycastTarget = false;
  Image* ava = MakeImage(tpl, "Avatar", Sprite{}, UIPlace::At({0.5f, 1}, {170, 170}, {0, -14}));
  ava->raycastTarget = false;
  ava->preserveAspect = true;
  button->avaHero = ava;
  Image* dir = MakeImage(tpl, "Direction", Sprite{}, UIPlace::At({0, 0}, {62, 62}, {14, 12}));
  dir->raycastTarget = false;
  dir->preserveAspect = true;
  button->imageDirSkill = dir;
  Text* count = MakeText(tpl, "Count", "x1", 52, UIPlace::At({1, 0}, {110, 70}, {-10, 6}), TextAlign::Right,
                         Color{1, 0.87f, 0.3f, 1});
  OutlineLabel(count, kInk, 4);
  count->gameObject()->SetActive(false);
  button->numberHeroesText = count;
  return button;
}

void MakeInfoPanel(Engine& engine, GameObject* parent, HeroBarGestures* gestures) {
  Image* panel = MakeImage(parent, "HeroInfo", UISprite(engine, "popup_bg"),
                           UIPlace::At({0.5f, 0}, {1040, 270}, {0, kBarHeight + 14}));
  panel->raycastTarget = false;  // shown while a finger holds a card; presses go through it
  GameObject* p = panel->gameObject();
  auto* pop = p->AddComponent<UIOpenClose>();
  pop->duration = 0.15f;
  pop->closedScale = {0.9f, 0.9f, 1};
  p->AddComponent<EasyTweenAutoStart>()->startOnEnanble = true;

  Image* skill = MakeImage(p, "Skill", Sprite{}, UIPlace::At({0, 0.5f}, {170, 170}, {46, 0}));
  skill->preserveAspect = true;
  skill->raycastTarget = false;
  Text* name = MakeText(p, "Name", "", 56, UIPlace::At({0, 1}, {760, 76}, {240, -34}), TextAlign::Left,
                        Color{0.86f, 0.32f, 0.2f, 1});
  name->bold = true;
  Text* text = MakeText(p, "Description", "", 36, UIPlace::At({0, 0}, {760, 140}, {240, 30}), TextAlign::Left, kInk);
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 24;
  text->resizeTextMaxSize = 36;
  p->SetActive(false);

  gestures->heroInfo = panel;
  gestures->heroSkillAvatar = skill;
  gestures->heroInfoName = name;
  gestures->heroInfoText = text;
}

}  // namespace

void BuildHeroBar(Engine& engine, GameObject* canvas, MenuManager* menu) {
  auto* bar = menu->gameObject()->AddComponent<HeroBar>();
  auto* gestures = menu->gameObject()->AddComponent<HeroBarGestures>();
  bar->gestures = gestures;
  gestures->bar = bar;
  menu->heroBar = bar;
  menu->heroBarGestures = gestures;
  GameObject* holder = menu->_boardPanel.get();
  if (!holder) holder = canvas;
  GameObject* back = ChildNamed(holder, "HeroBar");
  if (!back) {
    Image* img = MakeImage(holder, "HeroBar", UISprite(engine, "bar_bg"), UIPlace::BottomBand(kBarHeight));
    img->raycastTarget = false;
    back = img->gameObject();
  }

  ScrollRect* scroll = MakeScrollView(back, "HeroScroll", UIPlace::Fill({24, 24, 30, 24}), true, false);
  scroll->movementType = ScrollRect::MovementType::Elastic;
  GameObject* content = scroll->content->gameObject();
  auto* row = content->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 26;
  row->padding = {16, 16, 0, 0};
  row->childAlignment = TextAnchor::MiddleCenter;
  row->childForceExpandWidth = false;
  row->childForceExpandHeight = false;
  content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  // Kept as wide as the view at least (HeroBar sets it), so a short row sits in the
  // middle of the bar.
  content->AddComponent<LayoutElement>();

  // Arrows over the bar's ends while more cards wait past them.
  auto* cues = back->AddComponent<ScrollEdgeCues>();
  cues->scroll = scroll;
  for (int side : {0, 1}) {
    Image* arrow = MakeImage(back, side ? "MoreRight" : "MoreLeft", UISprite(engine, "icon_next"),
                             UIPlace::At({float(side), 0.5f}, {64, 96}, {side ? -6.0f : 6.0f, 0}));
    arrow->raycastTarget = false;
    arrow->preserveAspect = true;
    if (!side) arrow->transform()->SetLocalScale({-1, 1, 1});
    arrow->gameObject()->SetActive(false);
    (side ? cues->right : cues->left) = arrow->gameObject();
  }
  bar->heroButton = MakeButtonTemplate(engine);
  bar->heroButtonManager = content;
  bar->heroesBar = scroll;
  // The information panel has a canvas of its own, above the board's controls (Hint, Fight,
  // Reset, music and sound) so nothing of them covers it, and standing on the banner like the
  // bar. Its parent is where a button pulled out of the bar goes: a button there draws above
  // the bar too.
  GameObject* infoCanvas = MakeCanvas(engine, "HeroInfoCanvas", kInfoCanvasOrder);
  GameObject* infoLayer = MakeRect(infoCanvas, "HeroInfoLayer")->gameObject();
  infoLayer->AddComponent<BannerRoom>();
  MakeInfoPanel(engine, infoLayer, gestures);
}

}  // namespace gg
