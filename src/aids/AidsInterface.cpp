// The aids' scene objects and interface.
#include "aids/AidsInterface.h"

#include "aids/HintController.h"
#include "aids/NoticePlacement.h"
#include "aids/TutorialManager.h"
#include "frame/ArtColors.h"
#include "frame/Collaborator.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIOpenClose.h"
#include "play/PlayContext.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

constexpr float kButtonsBottom = 310;  // the board's buttons stand just above the hero bar

// The unit manager shrinks the hint button to nothing and marks its animation opened when
// deployment starts; this grows it back in from there. Closing it (the battle) is left alone.
class GrowInWhenShrunk : public ComponentT<GrowInWhenShrunk> {
 public:
  void Update() override {
    auto* anim = GetComponent<UIOpenClose>();
    if (!anim || !anim->IsOpened() || anim->isAnimating() || transform()->localScale().x != 0) return;
    anim->MarkClosed();
    anim->Toggle(true);
  }
};

Text* Label(GameObject* parent, const char* name, const std::string& text, int size, const UIPlace& place,
            Color color = kInk) {
  Text* t = MakeText(parent, name, text, size, place, TextAlign::Center, color);
  t->bold = true;
  return t;
}

TutorialManager* BuildTutorial(Engine& engine, GameObject* boardControls, AidsInterface* aids) {
  auto* tut = engine.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
  tut->heroDeployedTrans = engine.CreateObject("HeroDeployedMarker");
  tut->LoadSteps("steps");

  // Above every other interface: the notices also speak over the start menu.
  GameObject* canvas = MakeCanvas(engine, "TutorialCanvas", 30);
  Image* panel = MakeImage(canvas, "TutorialPanel", UISprite(engine, "popup_bg"),
                           UIPlace::At({0.5f, 1}, {800, 200}, {110, -25}).WithPivot({0.5f, 1}));
  panel->raycastTarget = false;  // the player keeps playing underneath
  auto* anim = panel->gameObject()->AddComponent<UIOpenClose>();
  anim->duration = 0.2f;
  tut->textDescription = Label(panel->gameObject(), "Description", "", 40, UIPlace::Fill({46, 46, 22, 22}));
  // Sized to its text and kept off the board and the controls beneath it.
  auto* placement = panel->gameObject()->AddComponent<NoticePlacement>();
  aids->placement = placement;
  placement->text = tut->textDescription.get();
  if (boardControls)
    for (GameObject* c : boardControls->children())
      if (c->name() == "HeroBar") placement->keepClearOf.push_back(c->GetComponent<RectTransform>());
  tut->textDescriptionAnim = anim;
  panel->gameObject()->SetActive(false);

  // The fingertip is the hand's pivot, so a point is where the finger touches.
  Image* hand = MakeImage(canvas, "TutorialHand", UISprite(engine, "hand_pointer"),
                          UIPlace::Center({150, 175}).WithPivot({0.317f, 0.97f}));
  hand->raycastTarget = false;
  auto* handButton = hand->gameObject()->AddComponent<Button>();
  handButton->targetGraphic = hand;
  handButton->interactable = false;
  handButton->disabledColor = Color::White();  // a hand that lets the pointer through looks the same
  tut->_handImage = handButton;
  tut->Hand = hand->gameObject();
  hand->gameObject()->SetActive(false);
  return tut;
}

GameObject* BuildOutOfHintsPopup(Engine& engine, HintController* hints) {
  GameObject* canvas = MakeCanvas(engine, "HintPopupCanvas", 25);
  // The dimmed backdrop keeps the board from taking presses while the popup is up.
  Image* dim = MakePanel(canvas, "HintPopup", Sprite{}, UIPlace::Fill(), Color{0.05f, 0.03f, 0.08f, 0.6f});
  GameObject* popup = dim->gameObject();
  auto* anim = popup->AddComponent<UIOpenClose>();
  anim->animateScale = false;
  Image* frame = MakeImage(popup, "Frame", UISprite(engine, "panel"), UIPlace::Center({900, 760}, {0, 60}));
  GameObject* f = frame->gameObject();
  Label(f, "Title", "Out of hints!", 76, UIPlace::TopBand(120, 70));
  MakeImage(f, "Icon", UISprite(engine, "icon_hint"), UIPlace::At({0.5f, 1}, {140, 140}, {0, -185}).WithPivot({0.5f, 1}))->raycastTarget =
      false;
  hints->_countDowntimerText = Label(f, "Countdown", "", 40, UIPlace::Center({840, 160}, {0, -55}));
  Button* ok = MakeButton(f, "hintOk", UISprite(engine, "button_green"), "OK", 64,
                          UIPlace::At({0.5f, 0}, {360, 160}, {0, 60}));
  if (Text* t = ok->gameObject()->GetComponentInChildren<Text>(true)) {
    t->color = Color::White();
    OutlineLabel(t, kInk, 3);
  }
  Ref<UIOpenClose> closing = anim;
  ok->onClick.AddPersistentListener([closing] {
    if (UIOpenClose* a = closing.get()) a->Toggle(false);
  });
  popup->SetActive(false);
  return popup;
}

}  // namespace

void AidsInterface::Join(PlayContext& play, FirebaseManager* analytics, AdManager* ads) const {
  Engine& e = *play.engine();
  if (HintController* h = Found(e, hints.get())) {
    h->play = &play;
    h->analytics = Found(e, analytics);
  }
  if (NoticePlacement* p = Found(e, placement.get())) {
    p->play = &play;
    p->ads = ads;  // a build without ads shows no banner to keep clear of
  }
  if (UnitManager* units = Found(e, play.units.get())) units->btnHint = hintButton;
  if (TutorialManager* tut = Found(e, lessons.get())) tut->Listen(play);
}

AidsInterface BuildAidsInterface(Engine& engine, GameObject* boardControls) {
  AidsInterface aids;
  aids.lessons = BuildTutorial(engine, boardControls, &aids);

  auto* hints = engine.CreateObject("HintController")->AddComponent<HintController>();
  aids.hints = hints;
  hints->lessons = aids.lessons;
  GameObject* parent = boardControls ? boardControls : MakeCanvas(engine, "HintCanvas", 0);
  Button* button = MakeButton(parent, "hint", UISprite(engine, "button_green"), "", 0,
                              UIPlace::At({0.5f, 0}, {300, 200}, {0, kButtonsBottom}).WithPivot({0.5f, 0}));
  MakeImage(button->gameObject(), "Icon", UISprite(engine, "icon_hint"), UIPlace::Center({100, 100}, {0, 30}))
      ->raycastTarget = false;
  Text* stock = Label(button->gameObject(), "Stock", HintController::StockLabel(hints->_hintNumber), 40,
                      UIPlace::At({0.5f, 0}, {280, 60}, {0, 18}), Color::White());
  OutlineLabel(stock, kInk, 3);
  hints->_hintNUmberText = stock;
  Ref<HintController> controller = hints;
  button->onClick.AddPersistentListener([controller] {
    if (HintController* h = controller.get()) h->ShowHint();
  });
  auto* anim = button->gameObject()->AddComponent<UIOpenClose>();
  anim->openedScale = {1, 1, 1};
  anim->closedScale = {0, 0, 1};
  anim->animateAlpha = false;
  anim->deactivateWhenClosed = false;
  button->gameObject()->AddComponent<GrowInWhenShrunk>();
  aids.hintButton = anim;

  hints->_outOffHintPopup = BuildOutOfHintsPopup(engine, hints);
  return aids;
}

}  // namespace gg
