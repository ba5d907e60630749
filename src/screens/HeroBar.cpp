// The hero bar: its buttons and counts, the held button, the ghost, and what the play
// events do to it.
#include "screens/HeroBar.h"

#include <algorithm>

#include "aids/TutorialManager.h"
#include "frame/Collaborator.h"
#include "frame/PlayEvents.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIFactory.h"
#include "screens/ButtonHero.h"
#include "screens/HeroBarGestures.h"
#include "units/BaseHero.h"
#include "units/UnitInfo.h"
#include "units/UnitManager.h"

namespace gg {

// Keeps one card per hero ID in a scrolling row, with a count for further copies, and changes it
// as play events arrive. Listen turns a loaded level, a pulled hero and a returned hero into calls
// that fill, reduce or refill the cards. Cards are pooled: an inactive one is free for the next
// hero. Changes to the set of cards go through SortBar for the order and RebuildBarLayout for size
// and position. The held card and the ghost are tracked apart from the row.
ButtonHero* HeroBar::eventTriggerSelected() const { return _eventTriggerSelected.get(); }

// Only the previous card's highlight is switched off here; the new card's is not switched on. Null
// simply drops the selection.
void HeroBar::SetEventTriggerSelected(ButtonHero* button) {
  if (ButtonHero* previous = _eventTriggerSelected.get()) previous->showSelected(false);
  _eventTriggerSelected = button;
}

// Lists the container's direct children in row order, inactive cards included, so callers test
// activeSelf themselves. A card parented elsewhere is not in the list.
std::vector<ButtonHero*> HeroBar::heroButtons() const {
  std::vector<ButtonHero*> out;
  if (GameObject* container = heroButtonManager.get())
    for (GameObject* child : container->children())
      if (auto* b = child->GetComponent<ButtonHero>()) out.push_back(b);
  return out;
}

// Nothing is cleared first: a card still active with the same ID would be counted up, so an old
// level's cards need Clear beforehand.
void HeroBar::CreateHeroesButton(const std::vector<UnitInfoPtr>& unitInfos) {
  for (const UnitInfoPtr& info : unitInfos) CreateSingleHeroButton(info, true);
  if (TutorialManager* tut = Found(*engine(), lessons.get())) tut->Heard(LessonMoment::HeroBarFilled);
  RebuildBarLayout();
  // A new level's bar starts at its left end.
  if (ScrollRect* bar = heroesBar.get()) {
    // Stopped before the position is set, or leftover scrolling could carry the row away from its
    // left end again.
    bar->StopMovement();
    bar->SetHorizontalNormalizedPosition(0);
  }
}

ButtonHero* HeroBar::CreateSingleHeroButton(const UnitInfoPtr& u, bool isCollab) {
  if (!u) return nullptr;
  std::vector<ButtonHero*> buttons = heroButtons();
  // With isCollab, a hero whose ID is already shown raises that card's count: three infos of one
  // ID give one card raised twice. Without it the hero gets a card of its own, as the ghost needs.
  // The order by ID is unchanged by a merge, so no sort follows.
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
  // An inactive card is reused before a new one is made from the template.
  auto free = std::find_if(buttons.begin(), buttons.end(), [](ButtonHero* b) { return !b->gameObject()->activeSelf(); });
  ButtonHero* b = free != buttons.end() ? *free : nullptr;
  if (!b) {
    const ButtonHero* tpl = heroButton.get();
    GameObject* container = heroButtonManager.get();
    if (!tpl || !container) {
      engine()->log().Error("HeroBar: the hero bar has no button template or container; '" + u->nameHero +
                            "' not shown");
      return nullptr;
    }
    GameObject* made = engine()->Instantiate(tpl->gameObject(), container);
    b = made ? made->GetComponent<ButtonHero>() : nullptr;
    if (!b) return nullptr;
  }
  b->Init(u);
  if (EventTrigger::Entry* entry = b->eventTrigger()) {
    // A reused card still carries the listener from its earlier use; without this, one press would
    // call the gestures several times.
    entry->callback.RemoveAllListeners();
    Ref<HeroBar> self = this;
    Ref<ButtonHero> button = b;
    entry->callback.AddListener([self, button](const PointerEventData&) {
      if (self && button)
        if (HeroBarGestures* g = Found(*self->engine(), self->gestures.get())) g->OnHeroButtonDown(button.get());
    });
  }
  b->gameObject()->SetActive(true);
  b->transform()->SetLocalPosition({0, 0, 0});
  SortBar();
  RebuildBarLayout();
  return b;
}

void HeroBar::Listen(PlayEvents& events) {
  Ref<HeroBar> self = this;
  events.Subscribe([self](const PlayEventData& e) {
    HeroBar* bar = self.get();
    if (!bar) return;
    // Null when the event has no unit or the unit is not a hero, so the cases below test it.
    const auto* hero = dynamic_cast<const BaseHero*>(e.unit);
    switch (e.kind) {
      case PlayEvent::LevelLoaded:
        if (UnitManager* units = Found(*bar->engine(), UnitManager::Instance())) bar->CreateHeroesButton(units->BarHeroes());
        break;
      case PlayEvent::HeroPulled:
        if (hero && hero->UnitInfo) bar->OnHeroPulled(hero->UnitInfo->ID);
        break;
      case PlayEvent::HeroSentBack:
        if (hero)
          if (ButtonHero* b = bar->CreateSingleHeroButton(hero->UnitInfo, true)) b->SetAlpha(1);
        break;
      default: break;
    }
  });
}

// The held card comes first, since the ghost can share its ID with another card. If the held card
// is missing, inactive or of another ID, the first active card with the ID gives up the copy.
void HeroBar::OnHeroPulled(int id) {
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

// A ghost already on show is kept and only dimmed; the hero passed in matters only when a new
// ghost is needed.
void HeroBar::ShowGhost(const UnitInfoPtr& hero) {
  ButtonHero* ghost = _ghost.get();
  if (ghost && ghost->gameObject()->activeSelf()) ghost->SetAlpha(0.5f);
  else _ghost = CreateSingleHeroButton(hero, false);  // see-through from the next frame
}

ButtonHero* HeroBar::ghostButton() const { return _ghost.get(); }

// The card stays in the container as a free one. Dropping the reference matters because that card
// may next stand for a real hero, which FightGate would otherwise leave out of its count.
void HeroBar::HideGhost() {
  if (ButtonHero* ghost = _ghost.get()) ghost->gameObject()->SetActive(false);
  _ghost = nullptr;
}

void HeroBar::Clear() {
  // The held card may hang outside the container, where the loop below would not find it, so it
  // goes back first.
  if (ButtonHero* held = eventTriggerSelected()) PutBackInBar(held);
  if (HeroBarGestures* g = gestures.get()) g->Cancel();
  for (ButtonHero* b : heroButtons()) {
    b->SetAlpha(1);
    b->setHeroCount(0);
    b->gameObject()->SetActive(false);
  }
}

// Returns whatever SelectedHero holds after CreateHero has run, which can be null; also null when
// no active card has the ID.
BaseHero* HeroBar::PullFromBar(int id) {
  UnitManager* units = Found(*engine(), UnitManager::Instance());
  if (!units) return nullptr;
  for (ButtonHero* b : heroButtons()) {
    if (!b->gameObject()->activeSelf() || b->IDHero() != id) continue;
    b->CreateHero();
    RebuildBarLayout();
    return units->SelectedHero.get();
  }
  return nullptr;
}

void HeroBar::PutBackInBar(ButtonHero* button) {
  GameObject* container = heroButtonManager.get();
  if (!button || !container) return;
  if (button->gameObject()->parent() != container) button->transform()->SetParent(container->transform(), true);
  SortBar();
}

void HeroBar::SortBar() {
  GameObject* container = heroButtonManager.get();
  if (!container) return;
  std::vector<GameObject*> now = container->children();
  std::vector<GameObject*> sorted = now;
  // Active cards sort by ID; inactive cards and other children share the key (1, 0) and land at
  // the end. The stable sort keeps equal keys in their present order.
  auto key = [](GameObject* o) {
    const ButtonHero* b = o->GetComponent<ButtonHero>();
    const bool bound = b && o->activeSelf();
    return std::pair<int, int>{bound ? 0 : 1, bound ? b->IDHero() : 0};
  };
  std::stable_sort(sorted.begin(), sorted.end(), [&](GameObject* a, GameObject* b) { return key(a) < key(b); });
  // Skips the part already in order, so a sorted row is not touched. With IDs 1, 3, 2 only the
  // first stays; 2 and then 3 are added again, giving 1, 2, 3.
  size_t first = 0;
  while (first < now.size() && now[first] == sorted[first]) ++first;
  // Children keep the order they were added in, so the rest is taken out and added again.
  for (size_t i = first; i < sorted.size(); ++i) {
    sorted[i]->transform()->SetParent(nullptr, true);
    sorted[i]->transform()->SetParent(container->transform(), true);
  }
}

void HeroBar::RebuildBarLayout() {
  GameObject* container = heroButtonManager.get();
  RectTransform* rt = container ? RectOf(container) : nullptr;
  if (!rt) return;
  ScrollRect* bar = heroesBar.get();
  RectTransform* view = bar ? bar->viewRect() : nullptr;
  // A row never narrower than the view keeps a short bar centred.
  if (view) {
    if (auto* least = container->GetComponent<LayoutElement>()) least->minWidth = view->size().x;
    int shown = 0;
    for (ButtonHero* b : heroButtons())
      if (b->gameObject()->activeSelf() && b->transform()->parent() == container->transform()) ++shown;
    // Card sizes have to be set before the rebuild below, which lays the row out from them.
    FitCards(shown, view->size().x);
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

void HeroBar::FitCards(int count, float viewWidth) {
  GameObject* container = heroButtonManager.get();
  auto* row = container ? container->GetComponent<HorizontalLayoutGroup>() : nullptr;
  std::vector<ButtonHero*> cards = heroButtons();
  if (!row || cards.empty()) return;
  // A negative spacing means nothing is measured yet. The size is taken once, before any scaling,
  // because measuring a shrunken card would make the shrinking add up from call to call.
  if (_cardSpacing < 0) {
    _cardSpacing = row->spacing;
    if (RectTransform* first = RectOf(cards.front()->gameObject())) _cardSize = first->sizeDelta();
  }
  if (_cardSize.x <= 0) return;
  const float edges = row->padding.left + row->padding.right;
  const float gaps = float(std::max(count - 1, 0)) * _cardSpacing;
  // Example: a view of 1000, edges of 20, spacing 10 and cards 200 wide. Six cards give (1000 - 20
  // - 50) / 1200 = 0.775; four give 950 / 800, cut to 1, so cards never grow. No cards means scale
  // 1 and no division by zero.
  const float fits = count > 0 ? (viewWidth - edges - gaps) / (float(count) * _cardSize.x) : 1;
  const float scale = std::clamp(fits, kLeastCardScale, 1.0f);
  // Inactive cards are resized too, so one taken back into use already matches the row.
  for (ButtonHero* b : cards) {
    if (RectTransform* card = RectOf(b->gameObject())) card->SetSizeDelta(_cardSize * scale);
    // The card's pictures of a fixed size shrink with it; the ones that fill it follow its box.
    for (GameObject* part : b->gameObject()->children())
      if (RectTransform* box = RectOf(part); box && box->anchorMin() == box->anchorMax())
        part->transform()->SetLocalScale({scale, scale, 1});
  }
}

void HeroBar::RemapRefs(RefRemapper& m) {
  m(heroButton);
  m(heroButtonManager);
  m(heroesBar);
  m(gestures);
  m(lessons);
  m(_eventTriggerSelected);
  m(_ghost);
}

}  // namespace gg
