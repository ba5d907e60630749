// End panel look: the orange frame with a red ribbon and stars for a win, the dark frame with
// a grey ribbon for a loss; the reason line coloured per look with an outline and a shadow.
#include "screens/EndPanelBuilder.h"
#include "frame/ArtColors.h"
#include "frame/Collaborator.h"
#include "services/NativeAdSlot.h"

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIOpenClose.h"
#include "screens/EasyTweenAutoStart.h"
#include "screens/EndPanel.h"
#include "screens/IconLabel.h"
#include "screens/OpensAfter.h"
#include "screens/MenuManager.h"

namespace gg {

namespace {

constexpr int kCanvasOrder = 10;

Text* Label(GameObject* parent, const char* name, int size, const UIPlace& place, Color color, Color outline,
            float outlinePx) {
  Text* t = MakeText(parent, name, "", size, place, TextAlign::Center, color);
  OutlineLabel(t, outline, outlinePx);
  return t;
}

template <class F>
Button* PanelButton(Engine& engine, EndPanel* owner, GameObject* parent, const char* name, const char* icon, float x,
                    F command,
                    const char* label = "") {
  Button* b = MakeButton(parent, name, UISprite(engine, "button_blue"), label, 44,
                         UIPlace::At({0.5f, 0}, {190, 190}, {x, 70}).WithPivot({0.5f, 0}));
  if (*icon && *label)
    PlaceIconOverLabel(engine, *b, icon, 88, 34);
  else if (*icon)
    MakeImage(b->gameObject(), "Icon", UISprite(engine, icon), UIPlace::Center({110, 110}, {0, 6}))->raycastTarget = false;
  b->onClick.AddPersistentListener([command, panel = Ref<EndPanel>(owner)] {
    if (EndPanel* p = panel.get()) command(*p);
  });
  return b;
}

itemEndGamePanel Look(Engine& engine, const char* frame, const char* menu, const char* replay, const char* next,
                      Color text, Color outline, const char* word) {
  itemEndGamePanel look;
  look.notiFrame = UISprite(engine, frame);
  look.btnMenu = UISprite(engine, menu);
  look.btnReplay = UISprite(engine, replay);
  look.btnPlay = UISprite(engine, next);
  look.textColor = text;
  look.outLineTextColor = outline;
  look.titleText = word;
  return look;
}

}  // namespace

NativeAdSlot* BuildEndPanel(Engine& engine, MenuManager* menu) {
  auto* end = menu->gameObject()->AddComponent<EndPanel>();
  end->menu = menu;
  end->bar = menu->heroBar;
  menu->endPanel = end;
  GameObject* canvas = MakeCanvas(engine, "EndPanelCanvas", kCanvasOrder);
  // The dimmed screen also keeps the board and its controls from the pointer.
  Image* dim = MakePanel(canvas, "EndPanel", Sprite{}, UIPlace::Fill(), Color{0.05f, 0.03f, 0.08f, 0.62f});
  GameObject* panel = dim->gameObject();

  Image* frame = MakeImage(panel, "Frame", UISprite(engine, "panel"), UIPlace::Center({900, 860}, {0, -60}));
  GameObject* f = frame->gameObject();
  auto* pop = f->AddComponent<UIOpenClose>();
  pop->duration = 0.3f;
  pop->closedScale = {0.6f, 0.6f, 1};
  f->AddComponent<EasyTweenAutoStart>()->startOnEnanble = true;

  // The ribbon's middle sits on the frame's top edge; the skeleton's origin is the box's pivot.
  GameObject* titleBox =
      MakeRect(f, "Title", UIPlace::At({0.5f, 1}, {900, 300}, {0, 40}).WithPivot({0.5f, 0.5f}))->gameObject();
  auto* title = titleBox->AddComponent<SkeletonGraphic>();
  title->unitsPerSkeletonUnit = 150;  // the 6 x 2 ribbon spans the box
  Text* word = Label(titleBox, "Word", 96, UIPlace::Center({640, 140}, {0, 10}), Color::White(), kInk, 5);
  // A longer title (the campaign's end) is set smaller to stay on the ribbon.
  word->resizeTextForBestFit = true;
  word->resizeTextMinSize = 40;
  word->resizeTextMaxSize = 96;
  word->horizontalWrap = false;
  auto* wordPop = word->gameObject()->AddComponent<UIOpenClose>();
  wordPop->duration = 0.35f;
  wordPop->closedScale = {0.2f, 0.2f, 1};
  word->gameObject()->AddComponent<EasyTweenAutoStart>()->startOnEnanble = true;

  Text* stage = Label(f, "Stage", 64, UIPlace::At({0.5f, 1}, {800, 100}, {0, -170}), Color{1, 0.8f, 0.22f, 1}, kInk, 4);
  Text* reason = Label(f, "Reason", 58, UIPlace::Center({780, 240}, {0, 50}), Color::White(), kInk, 4);
  auto* shadow = reason->gameObject()->AddComponent<Shadow>();
  shadow->effectDistance = {4, -6};

  // After a daily win: the result to paste elsewhere, between the reason and the buttons
  // (where Why? stands after a loss).
  Button* share = MakeButton(f, "share", UISprite(engine, "button_green"), "Share", 52,
                             UIPlace::At({0.5f, 0}, {300, 96}, {0, 268}).WithPivot({0.5f, 0}));
  share->onClick.AddPersistentListener([panel = Ref<EndPanel>(end)] {
    if (EndPanel* p = panel.get()) p->EndPanelShare();
  });
  share->gameObject()->SetActive(false);
  end->ShareButton = share;

  Button* home = PanelButton(engine, end, f, "menu", "icon_home", -318, [](EndPanel& p) { p.EndPanelMenu(); });
  // Try again: the same level with the last deployment back on it; Replay: a fresh board.
  PanelButton(engine, end, f, "retry", "", -106, [](EndPanel& p) { p.EndPanelRetry(); }, "Try\nagain");
  // The two ways to play again read apart: the replay arrow says what it gives.
  Button* replay = PanelButton(engine, end, f, "replay", "icon_replay", 106, [](EndPanel& p) { p.EndPanelReplay(); },
                               "Fresh board");
  Button* next = PanelButton(engine, end, f, "next", "icon_next", 318, [](EndPanel& p) { p.EndPanelNext(); });
  Image* lock = MakeImage(next->gameObject(), "Lock", UISprite(engine, "icon_lock"),
                          UIPlace::At({1, 1}, {84, 84}, {-6, -6}).WithPivot({0.5f, 0.5f}));
  lock->raycastTarget = false;
  lock->gameObject()->SetActive(false);

  // The native ad sits under the frame, shown by the ad manager when the panel opens.
  NativeAdSlot* adSlot = BuildNativeAdPanel(panel, UIPlace::At({0.5f, 0}, {900, 430}, {0, 24}).WithPivot({0.5f, 0}));
  // It rises in once the result's frame stands, never ahead of it.
  if (GameObject* ad = adSlot ? adSlot->panel.get() : nullptr) {
    auto* rise = ad->AddComponent<UIOpenClose>();
    rise->duration = 0.25f;
    rise->closedScale = {1, 0.85f, 1};
    rise->deactivateWhenClosed = false;
    ad->AddComponent<OpensAfter>()->after = pop;
  }

  end->EndGame_Panel = panel;
  end->EndGame_Title = title;
  end->EndGame_Word = word;
  end->EndGame_Stage = stage;
  end->NextLevelButton = next;
  end->NextLock = lock->gameObject();
  end->notiFrame = frame;
  end->btnMenu = home->GetComponent<Image>();
  end->btnReplay = replay->GetComponent<Image>();
  end->btnPlay = next->GetComponent<Image>();
  end->notiText = reason;
  end->EndGame_Title_Image = {"title_lose", "title_win"};
  end->spriteWin_Lose = {
      Look(engine, "panel_dark", "button_yellow", "button_green", "button_blue", Color{1, 0.66f, 0.58f, 1}, kInk,
           "Defeat"),
      Look(engine, "panel", "button_yellow", "button_blue", "button_green", Color{0.36f, 0.78f, 0.25f, 1},
           Color{0.1f, 0.29f, 0.09f, 1}, "Victory!"),
  };
  panel->SetActive(false);
  return adSlot;
}

}  // namespace gg
