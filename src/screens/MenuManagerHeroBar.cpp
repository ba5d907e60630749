// The hero bar: its buttons and counts, the press, hold, pull and scroll gestures, and the
// hero information panel.
//
// Gesture state: (isHold, timeHold, originMouse, eventTriggerSelected). A press on a bar
// button starts a hold unless a board hero is being dragged. While held, distances from the
// press point decide, each frame: a hold over kHoldInfoSeconds within 100 px shows the
// information; 100 to 200 px up drags the button above the bar; 200 px up creates the hero
// (the hold ends and the unit manager drags the hero on); any sideways movement scrolls the
// bar at a speed proportional to the distance. A release within 100 px of the press shows the
// information (a tap); the next release closes it.
#include <algorithm>
#include <cmath>

#include "aids/TutorialManager.h"
#include "frame/Collaborator.h"
#include "frame/GameManager.h"
#include "frame/PlayEvents.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UISystem.h"
#include "screens/ButtonHero.h"
#include "screens/MenuManager.h"
#include "units/BaseHero.h"
#include "units/UnitInfo.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

constexpr float kPx = 100;  // thresholds are distances in hundreds of screen pixels

bool BoardHeroSelected(Engine& e) {
  UnitManager* units = Found(e, UnitManager::Instance());
  return units && units->SelectedHero;
}

}  // namespace

ButtonHero* MenuManager::eventTriggerSelected() const { return _eventTriggerSelected.get(); }

void MenuManager::SetEventTriggerSelected(ButtonHero* button) {
  if (ButtonHero* previous = _eventTriggerSelected.get()) previous->showSelected(false);
  _eventTriggerSelected = button;
}

std::vector<ButtonHero*> MenuManager::heroButtons() const {
  std::vector<ButtonHero*> out;
  if (GameObject* container = heroButtonManager.get())
    for (GameObject* child : container->children())
      if (auto* b = child->GetComponent<ButtonHero>()) out.push_back(b);
  return out;
}

void MenuManager::CreateHeroesButton(const std::vector<UnitInfoPtr>& unitInfos) {
  for (const UnitInfoPtr& info : unitInfos) CreateSingleHeroButton(info, true);
  if (TutorialManager* tut = Found(*engine(), lessons.get())) {
    tut->callTutStep(0);
    tut->callTutStep(3);
  }
  RebuildBarLayout();
  // A new level's bar starts at its left end.
  if (ScrollRect* bar = heroesBar.get()) {
    bar->StopMovement();
    bar->SetHorizontalNormalizedPosition(0);
  }
}

ButtonHero* MenuManager::CreateSingleHeroButton(const UnitInfoPtr& u, bool isCollab) {
  if (!u) return nullptr;
  std::vector<ButtonHero*> buttons = heroButtons();
  if (isCollab) {
    auto match = std::find_if(buttons.begin(), buttons.end(), [&](ButtonHero* b) {
      return b->gameObject()->activeSelf() && b->IDHero() == u->ID;
    });
    if (match != buttons.end()) {
      ButtonHero* b = *match;
      b->setHeroCount(b->numberHeroes() + 1);
      b->transform()->SetLocalPosition({0, 0, 0});
      RebuildBarLayout();
      return b;
    }
  }
  auto free = std::find_if(buttons.begin(), buttons.end(), [](ButtonHero* b) { return !b->gameObject()->activeSelf(); });
  ButtonHero* b = free != buttons.end() ? *free : nullptr;
  if (!b) {
    const ButtonHero* tpl = heroButton.get();
    GameObject* container = heroButtonManager.get();
    if (!tpl || !container) {
      engine()->log().Error("MenuManager: the hero bar has no button template or container; '" + u->nameHero +
                            "' not shown");
      return nullptr;
    }
    GameObject* made = engine()->Instantiate(tpl->gameObject(), container);
    b = made ? made->GetComponent<ButtonHero>() : nullptr;
    if (!b) return nullptr;
  }
  b->Init(u);
  if (EventTrigger::Entry* entry = b->eventTrigger()) {
    entry->callback.RemoveAllListeners();
    Ref<MenuManager> self = this;
    Ref<ButtonHero> button = b;
    entry->callback.AddListener([self, button](const PointerEventData&) {
      if (self && button) self->OnHeroButtonDown(button.get());
    });
  }
  b->gameObject()->SetActive(true);
  b->transform()->SetLocalPosition({0, 0, 0});
  SortBar();
  RebuildBarLayout();
  return b;
}

void MenuManager::Listen(PlayEvents& events) {
  Ref<MenuManager> self = this;
  events.Subscribe([self](const PlayEventData& e) {
    MenuManager* menu = self.get();
    if (!menu) return;
    const auto* hero = dynamic_cast<const BaseHero*>(e.unit);
    switch (e.kind) {
      case PlayEvent::LevelLoaded:
        if (UnitManager* units = Found(*menu->engine(), UnitManager::Instance())) menu->CreateHeroesButton(units->BarHeroes());
        break;
      case PlayEvent::HeroPulled:
        if (hero && hero->UnitInfo) menu->OnHeroPulled(hero->UnitInfo->ID);
        break;
      case PlayEvent::HeroSentBack:
        if (hero)
          if (ButtonHero* b = menu->CreateSingleHeroButton(hero->UnitInfo, true)) b->SetAlpha(1);
        break;
      case PlayEvent::LevelEnded: menu->ShowEndGamePanel(); break;
      default: break;
    }
  });
}

void MenuManager::OnHeroPulled(int id) {
  ButtonHero* held = eventTriggerSelected();
  auto fits = [id](ButtonHero* b) { return b && b->gameObject()->activeSelf() && b->IDHero() == id; };
  if (!fits(held)) {
    held = nullptr;
    for (ButtonHero* b : heroButtons())
      if (fits(b)) {
        held = b;
        break;
      }
  }
  if (held) held->TakeOneCopy();
}

void MenuManager::ShowGhost(const UnitInfoPtr& hero) {
  ButtonHero* ghost = _ghost.get();
  if (ghost && ghost->gameObject()->activeSelf()) ghost->SetAlpha(0.5f);
  else _ghost = CreateSingleHeroButton(hero, false);  // see-through from the next frame
}

ButtonHero* MenuManager::ghostButton() const { return _ghost.get(); }

void MenuManager::HideGhost() {
  if (ButtonHero* ghost = _ghost.get()) ghost->gameObject()->SetActive(false);
  _ghost = nullptr;
}

void MenuManager::DestroyHeroesButton() {
  if (ButtonHero* held = eventTriggerSelected()) PutBackInBar(held);
  isHold = false;
  timeHold = 0;
  ShowHeroInfo(false);
  for (ButtonHero* b : heroButtons()) {
    b->SetAlpha(1);
    b->setHeroCount(0);
    b->gameObject()->SetActive(false);
  }
}

void MenuManager::OnHeroButtonDown(ButtonHero* button) {
  if (TutorialManager* tut = Found(*engine(), lessons.get())) tut->offTutStep(3);
  if (BoardHeroSelected(*engine())) return;
  isHold = true;
  originMouse = engine()->input().pointerPosition();
  if (ButtonHero* previous = eventTriggerSelected()) PutBackInBar(previous);
  SetEventTriggerSelected(button);
}

void MenuManager::Update() {
  DeploymentKeys();
  Engine& e = *engine();
  const Input& in = e.input();
  const Vec2 p = in.pointerPosition();
  if (in.GetButtonUp()) {
    canDragHorizon = true;
    OnPointerReleased();
  }
  if (!isHold) return;

  timeHold += e.time().deltaTime;
  if (timeHold > kHoldInfoSeconds && (p - originMouse).Length() / kPx < 1) {
    ShowHeroInfo(true);
    if (TutorialManager* tut = Found(e, lessons.get())) tut->offTutStep(3);
  }

  if ((p.y - originMouse.y) / kPx >= 2) {
    timeHold = 0;
    isHold = false;
    ShowHeroInfo(false);
    if (ButtonHero* b = eventTriggerSelected()) {
      b->CreateHero();
      PutBackInBar(b);
    }
    RebuildBarLayout();
    // The created hero is dragged on over the board, which must see the pointer from now
    // on although the press began on the bar.
    if (BoardHeroSelected(*engine()))
      if (UISystem* ui = UISystem::Find(e)) ui->HandPressToWorld();
  }

  if (!in.GetButton()) return;

  const float up = (p.y - originMouse.y) / kPx;
  if (up >= 1 && std::fabs(originMouse.y - p.y) / kPx < 2) {
    ButtonHero* b = eventTriggerSelected();
    Image* info = heroInfo.get();
    GameObject* above = info ? info->gameObject()->parent() : nullptr;
    if (b && above) {
      // Out of the bar's layout and clip, drawn above the bar, under the finger.
      b->transform()->SetParent(above->transform(), true);
      if (RectTransform* rt = RectOf(b->gameObject())) rt->SetScreenPosition(p);
    }
    ShowHeroInfo(false);
  }

  if (p.x == originMouse.x) return;
  ShowHeroInfo(false);
  ScrollRect* bar = heroesBar.get();
  if (!bar) return;
  const float pos = bar->horizontalNormalizedPosition();
  if (pos >= -1 && pos <= 2 && canDragHorizon) {
    RectTransform* content = bar->content.get();
    const float width = content ? content->size().x : 0;
    if (width > 0) bar->SetHorizontalNormalizedPosition(pos + (originMouse.x - p.x) / width);
  } else {
    canDragHorizon = false;
  }
}

void MenuManager::OnPointerReleased() {
  if (!isHold) {
    ShowHeroInfo(false);
    return;
  }
  timeHold = 0;
  isHold = false;
  ButtonHero* b = eventTriggerSelected();
  if (!b) {
    ShowHeroInfo(false);
    return;
  }
  if ((engine()->input().pointerPosition() - originMouse).Length() / kPx < 1) ShowHeroInfo(true);
  // The container's layout places it again on its next pass.
  PutBackInBar(b);
}

void MenuManager::ShowHeroInfo(bool isShow) {
  ButtonHero* b = eventTriggerSelected();
  Image* panel = heroInfo.get();
  if (!isShow) {
    if (panel) panel->gameObject()->SetActive(false);
    if (b) b->showSelected(false);
    return;
  }
  if (!b) return;
  if (Text* t = heroInfoText.get()) t->text = b->skillDescription();
  if (Image* skill = heroSkillAvatar.get()) skill->sprite = UISprite(*engine(), b->skillAvatar());
  if (Text* name = heroInfoName.get()) name->text = b->getNameAttachHero();
  b->showSelected(true);
  if (panel && !panel->gameObject()->activeSelf()) panel->gameObject()->SetActive(true);
}

void MenuManager::PutBackInBar(ButtonHero* button) {
  GameObject* container = heroButtonManager.get();
  if (!button || !container) return;
  if (button->gameObject()->parent() != container) button->transform()->SetParent(container->transform(), true);
  SortBar();
}

void MenuManager::SortBar() {
  GameObject* container = heroButtonManager.get();
  if (!container) return;
  std::vector<GameObject*> now = container->children();
  std::vector<GameObject*> sorted = now;
  auto key = [](GameObject* o) {
    const ButtonHero* b = o->GetComponent<ButtonHero>();
    const bool bound = b && o->activeSelf();
    return std::pair<int, int>{bound ? 0 : 1, bound ? b->IDHero() : 0};
  };
  std::stable_sort(sorted.begin(), sorted.end(), [&](GameObject* a, GameObject* b) { return key(a) < key(b); });
  size_t first = 0;
  while (first < now.size() && now[first] == sorted[first]) ++first;
  // Children keep the order they were added in, so the rest is taken out and added again.
  for (size_t i = first; i < sorted.size(); ++i) {
    sorted[i]->transform()->SetParent(nullptr, true);
    sorted[i]->transform()->SetParent(container->transform(), true);
  }
}

void MenuManager::RebuildBarLayout() {
  GameObject* container = heroButtonManager.get();
  RectTransform* rt = container ? RectOf(container) : nullptr;
  if (!rt) return;
  // A row never narrower than the view keeps a short bar centred.
  if (auto* least = container->GetComponent<LayoutElement>())
    if (ScrollRect* bar = heroesBar.get())
      if (RectTransform* view = bar->viewRect()) least->minWidth = view->size().x;
  LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void MenuManager::RemapHeroBarRefs(RefRemapper& m) {
  m(heroButton);
  m(heroButtonManager);
  m(heroesBar);
  m(heroInfo);
  m(heroInfoText);
  m(heroSkillAvatar);
  m(heroInfoName);
  m(_eventTriggerSelected);
  m(_ghost);
}

}  // namespace gg
