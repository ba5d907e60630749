// Interface event dispatch, layout scheduling and drawing.
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Shadow.h"

namespace gg {

// Keeps the registered canvases, lays out the changed ones, walks their trees for hits and
// drawing, and turns pointer input into events. The listener calls only mark state (layoutDirty_,
// sortedValid_, changes_); the work waits for UpdateCanvases, which runs before each walk. A walk
// fills hits_ in drawing order and TopHit reads it from the back, so what is drawn last is hit
// first. HandlePointer feeds that hit into hover, selection, press, drag and click. Pressed and
// dragged objects are held by id and looked up again before use, since a handler may have
// destroyed them.
UISystem::UISystem(Engine& engine) : engine_(engine) {
  // Boxes made before the system tell their changes from now on.
  for (RectTransform* rt : engine.FindObjectsOfType<RectTransform>(true)) rt->gameObject()->SetLayoutElement(true);
  engine.SetLayoutListener(this);
  for (Canvas* c : engine.FindObjectsOfType<Canvas>())
    if (c->isActiveAndEnabled()) Register(c);
}

UISystem::~UISystem() {
  // Leaves a listener that was set later in place.
  if (engine_.layoutListener() == this) engine_.SetLayoutListener(nullptr);
}

UISystem& UISystem::Install(Engine& engine) { return engine.Service<UISystem>(); }

UISystem* UISystem::Find(const Engine& engine) { return engine.FindService<UISystem>(); }

// ---- Canvases ----

void UISystem::Register(Canvas* canvas) {
  sortedValid_ = false;
  if (RectTransform* rt = canvas->rectTransform()) rt->layoutDirty_ = true;
  ++changes_;
  // Registering twice still marks the layout and the order stale, but adds no second entry.
  for (const Registration& r : canvases_)
    if (r.canvas == canvas->id()) return;
  canvases_.push_back({canvas->id(), {}, {1, 1, 1}});
}

void UISystem::Unregister(Canvas* canvas) {
  sortedValid_ = false;
  ++changes_;
  // The entry's place among equals goes with it: a canvas that registers again joins at the end
  // and is drawn after others of the same sortingOrder.
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                 [&](const Registration& r) { return r.canvas == canvas->id(); }),
                  canvases_.end());
}

void UISystem::SortCanvases() const {
  // Registrations are kept in the order they were made, so an insertion by sorting order
  // alone keeps that order among equals (a handful of canvases; no sort buffer).
  sorted_.clear();
  for (const Registration& r : canvases_) {
    auto* c = static_cast<Canvas*>(engine_.FindComponent(r.canvas));
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas() || !c->rectTransform()) continue;
    // With orders 0 and 5 in place, a 3 steps back once and lands between them, while another 5
    // stays after the first.
    size_t at = sorted_.size();
    while (at > 0 && sorted_[at - 1]->sortingOrder > c->sortingOrder) --at;
    sorted_.insert(sorted_.begin() + std::ptrdiff_t(at), c);
  }
  sortedOrders_.clear();
  for (const Canvas* c : sorted_) sortedOrders_.push_back(c->sortingOrder);
  sortedValid_ = true;
}

const std::vector<Canvas*>& UISystem::canvases() const {
  // Registered canvases are live (they leave on OnDisable) and become or stop being roots
  // only through the hierarchy changes that clear sortedValid_; sortingOrder is a plain field,
  // so it is compared.
  bool valid = sortedValid_;
  for (size_t i = 0; valid && i < sorted_.size(); ++i) valid = sorted_[i]->sortingOrder == sortedOrders_[i];
  if (!valid) SortCanvases();
  return sorted_;
}

// A copy, so a caller can keep looping while canvases() rebuilds the member list.
void UISystem::FillCanvases(std::vector<Canvas*>& out) const { out = canvases(); }

void UISystem::MarkTree(GameObject& object) {
  ++changes_;
  // The top box of the tree: boxes stand under boxes up to the root canvas.
  RectTransform* top = nullptr;
  // The climb ends at the first object that has no box, so a canvas under a plain world object is
  // itself the top. That is the box whose flag UpdateCanvases reads.
  for (GameObject* o = &object; o && o->isLayoutElement(); o = o->parent()) {
    RectTransform* rt = o->GetComponent<RectTransform>();
    if (!rt) break;
    top = rt;
  }
  if (top) top->layoutDirty_ = true;
}

void UISystem::ComponentAttached(GameObject& object, Component& component) {
  // Set before the test below, so that a box just attached already counts as part of the layout.
  if (AsKind<RectTransform>(&component)) object.SetLayoutElement(true);
  if (!object.isLayoutElement()) return;
  if (AsKind<Canvas>(&component) || AsKind<RectTransform>(&component)) sortedValid_ = false;
  MarkTree(object);
}

void UISystem::HierarchyChanged(GameObject& object) {
  if (object.GetComponent<Canvas>()) sortedValid_ = false;
  MarkTree(object);
}

void UISystem::Moved(GameObject& object) { MarkTree(object); }

void UISystem::Scaled(GameObject&) { ++changes_; }

void UISystem::UpdateCanvases() {
  // The remembered size starts at 0 by 0, so the first pass with a real screen lays out each
  // listed canvas.
  const bool resized = engine_.screenWidth() != layoutScreenW_ || engine_.screenHeight() != layoutScreenH_;
  layoutScreenW_ = engine_.screenWidth();
  layoutScreenH_ = engine_.screenHeight();
  // The list is borrowed from the member for the walk, so a nested walk gets its own.
  std::vector<Canvas*> list;
  list.swap(canvasScratch_);
  FillCanvases(list);
  for (Canvas* c : list) {
    Registration* reg = nullptr;
    for (Registration& r : canvases_)
      if (r.canvas == c->id()) reg = &r;
    RectTransform* rt = c->rectTransform();
    if (!reg || !rt) continue;
    // A root canvas's scale divides by its parent's (a canvas under a scaled world object).
    GameObject* parent = c->gameObject()->parent();
    const Vec3 parentScale = parent ? parent->transform()->lossyScale() : Vec3{1, 1, 1};
    // The parent may be a world object outside the layout, so its scale is compared here: going
    // from 1 to 2 forces a new layout.
    if (resized || !(parentScale == reg->parentScale)) {
      rt->layoutDirty_ = true;
      ++changes_;
    }
    // Refit can move a box, which sets layoutDirty_ again through the listener. That is why the
    // flag is tested once more on the next line.
    if (!rt->layoutDirty_ && !reg->sizers.empty()) LayoutRebuilder::Refit(engine_, reg->sizers);
    if (!rt->layoutDirty_) continue;
    // Cleared first: a layout that itself moves a box is run again at the next pass, as it
    // would be if every pass laid everything out.
    rt->layoutDirty_ = false;
    reg->parentScale = parentScale;
    ++passes_;
    LayoutRebuilder::Rebuild(rt, reg->sizers);
  }
  // Gives the buffer back, so its capacity serves the next pass.
  list.swap(canvasScratch_);
}

// ---- The walk: placement, hits and drawing ----

struct UISystem::NodeState {
  Vec2 origin;          // screen pixels of the parent's pivot
  Vec2 scale{1, 1};     // pixels per parent unit
  Rect box;             // the parent's box, relative to its pivot
  float alpha = 1;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;
};

struct UISystem::Walk {
  DrawList* out = nullptr;
  float screenHeight = 0;
};

void UISystem::WalkAll(DrawList* out, float screenHeight) {
  hits_.clear();
  Walk walk{out, screenHeight};
  std::vector<Canvas*> list;
  list.swap(canvasScratch_);
  FillCanvases(list);
  for (Canvas* c : list) {
    RectTransform* rt = c->rectTransform();
    GameObject* root = c->gameObject();
    GameObject* parent = root->parent();
    NodeState top;
    top.box = rt->parentRectValue();
    // A canvas under a parent starts from the parent's world position and scale, taken directly as
    // screen pixels. Without a parent it starts at the origin with scale 1.
    if (parent) {
      top.origin = parent->transform()->position().xy();
      top.scale = parent->transform()->lossyScale().xy();
    }
    clippingViewports_.clear();
    WalkNode(walk, root, top);
  }
  list.swap(canvasScratch_);
}

void UISystem::WalkNode(Walk& walk, GameObject* object, const NodeState& parent) {
  if (!object->activeInHierarchy()) return;
  RectTransform* rt = object->GetComponent<RectTransform>();
  // An object without a box ends the walk for its whole subtree.
  if (!rt) return;
  rt->SyncWithin(parent.box);

  NodeState me = parent;
  const Vec3 local = object->transform()->localPosition();
  const Vec3 localScale = object->transform()->localScale();
  // Only offset and scale are carried down, not rotation. A parent pivot at (100, 50) with scale 2
  // and a local position of (10, 5) give (120, 60).
  me.origin = parent.origin + Vec2{parent.scale.x * local.x, parent.scale.y * local.y};
  me.scale = {parent.scale.x * localScale.x, parent.scale.y * localScale.y};
  const Rect box = rt->RectWithin(parent.box.size());
  me.box = box;
  const Vec2 a{me.origin.x + box.x * me.scale.x, me.origin.y + box.y * me.scale.y};
  const Vec2 b{me.origin.x + box.xMax() * me.scale.x, me.origin.y + box.yMax() * me.scale.y};
  // A negative scale swaps the corners, so they are put back in order.
  const Rect screen = Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)});

  const UIParts& parts = rt->parts();
  for (const CanvasGroup* group : parts.groups) {
    if (!group->enabled()) continue;
    // Under an inherited alpha of 0.5, a group of 0.5 gives 0.25. With ignoreParentGroups it gives
    // 0.5, because the group replaces the inherited alpha and raycast blocking instead of
    // combining with them.
    if (group->ignoreParentGroups) {
      me.alpha = group->alpha;
      me.blocksRaycasts = group->blocksRaycasts;
    } else {
      me.alpha *= group->alpha;
      me.blocksRaycasts = me.blocksRaycasts && group->blocksRaycasts;
    }
  }
  // The parts list holds disabled components too; these count as absent here.
  auto live = [](const auto* c) { return c && c->enabled() ? c : nullptr; };
  const Shadow* shadow = live(parts.shadow);
  const Outline* outline = live(parts.outline);
  const Mask* mask = live(parts.mask);
  const InputField* field = live(parts.inputField);
  const ScrollRect* scroll = live(parts.scrollRect);
  bool anyGraphic = false, target = false;
  for (const Graphic* g : parts.graphics) {
    if (!g->enabled()) continue;
    anyGraphic = true;
    target = target || g->raycastTarget;
  }

  // Being outside the clip skips only this object's own graphics. Its children may lie outside its
  // box and still be visible, so they are walked regardless.
  const bool visible = !me.clipped || !Rect::Intersect(me.clip, screen).empty();
  if (anyGraphic && visible) {
    // One hit per object however many graphics it has, added before its children so that they end
    // up above it.
    if (target && me.blocksRaycasts) hits_.push_back({object->id(), screen, me.clipped, me.clip});
    // A mask that hides its graphic stops only the drawing; the hit above is still recorded.
    if (walk.out && !(mask && !mask->showMaskGraphic)) {
      UIDrawContext ctx;
      ctx.screenRect = screen;
      ctx.pixelScale = {std::fabs(me.scale.x), std::fabs(me.scale.y)};
      ctx.alpha = me.alpha;
      ctx.screenHeight = walk.screenHeight;
      ctx.clipped = me.clipped;
      ctx.clip = me.clip;
      ctx.shadow = shadow;
      ctx.outline = outline;
      // Drawing space runs downward from the top, so y is flipped: with a screen height of 1000, a
      // pivot at y 200 maps to 800, and the box's up axis becomes negative.
      ctx.mapping = {{me.origin.x, walk.screenHeight - me.origin.y}, {me.scale.x, 0}, {0, -me.scale.y}};
      for (const Graphic* g : parts.graphics)
        if (g->enabled()) g->AppendDrawing(ctx, *walk.out);
    }
  }

  // Viewports named by a scroll rect apply to its own subtree only; the list is cut back to this
  // mark once the children are done.
  size_t viewportMark = clippingViewports_.size();
  if (scroll)
    if (RectTransform* view = scroll->viewRect()) clippingViewports_.push_back(view->gameObject()->id());
  // Searched after the push above, so a scroll rect that is its own viewport clips as well.
  const bool clips = mask || std::find(clippingViewports_.begin(), clippingViewports_.end(), object->id()) != clippingViewports_.end();
  if (clips) {
    // Set after this object's own graphics were drawn, so the new clip affects only its
    // descendants. Nested clips intersect and can only shrink.
    me.clip = me.clipped ? Rect::Intersect(me.clip, screen) : screen;
    me.clipped = true;
  }
  // An empty clip can show nothing below it, so the whole subtree is skipped.
  if (!(me.clipped && me.clip.empty()))
    for (ObjectId id : object->childIds())
      if (GameObject* child = engine_.FindObject(id)) WalkNode(walk, child, me);
  clippingViewports_.resize(viewportMark);

  // The caret comes after the children, and so on top of them. It uses the parent's clip, not the
  // one this object sets for its children.
  if (walk.out && field) {
    UIDrawContext ctx;
    ctx.screenRect = screen;
    ctx.alpha = me.alpha;
    ctx.screenHeight = walk.screenHeight;
    ctx.clipped = parent.clipped;
    ctx.clip = parent.clip;
    field->AppendCaret(ctx, *walk.out);
  }
}

GameObject* UISystem::TopHit(Vec2 p) const {
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    if (!it->rect.Contains(p) || (it->clipped && !it->clip.Contains(p))) continue;
    // If the object went away since the walk, the search goes on with the hit beneath it.
    if (GameObject* o = engine_.FindObject(it->object)) return o;
  }
  return nullptr;
}

// Renews hits_ but leaves target_, the hover chain and the press as they were.
GameObject* UISystem::Raycast(Vec2 screenPx) {
  UpdateCanvases();
  WalkAll(nullptr, float(engine_.screenHeight()));
  return TopHit(screenPx);
}

GameObject* UISystem::pointerTarget() const { return engine_.FindObject(target_); }

// ---- Events ----

namespace {

bool Handles(Component* c, UIEventType type) {
  if (!c->isActiveAndEnabled()) return false;
  auto* h = dynamic_cast<UIEventHandler*>(c);
  return h && h->HandlesUIEvent(type);
}

}  // namespace

GameObject* UISystem::FindHandler(GameObject* start, UIEventType type) const {
  for (GameObject* o = start; o; o = o->parent())
    for (const auto& c : o->components())
      if (Handles(c.get(), type)) return o;
  return nullptr;
}

bool UISystem::Send(GameObject* object, UIEventType type, const PointerEventData& data) {
  if (!object) return false;
  // Handlers may add, remove or destroy components, so the ids are copied first and each one is
  // looked up again just before its turn.
  std::vector<ComponentId> ids;
  for (const auto& c : object->components()) ids.push_back(c->id());
  bool any = false;
  for (ComponentId id : ids) {
    Component* c = engine_.FindComponent(id);
    if (!c || !Handles(c, type)) continue;
    dynamic_cast<UIEventHandler*>(c)->OnUIEvent(type, data);
    any = true;
  }
  return any;
}

GameObject* UISystem::SendUp(GameObject* start, UIEventType type, const PointerEventData& data) {
  // Only the nearest object that handles the type gets the event. It is returned so that
  // HandlePointer can remember it as pressed.
  GameObject* handler = FindHandler(start, type);
  if (handler) Send(handler, type, data);
  return handler;
}

void UISystem::UpdateHover(GameObject* hit, const PointerEventData& data) {
  // Asked every frame: an unchanged chain is recognised without building it anew.
  {
    // hovered_ runs from the hit object up to its root. The chain is unchanged only if both run
    // out together, which includes no hit with nothing hovered.
    size_t k = 0;
    GameObject* o = hit;
    for (; o && k < hovered_.size() && hovered_[k] == o->id(); o = o->parent()) ++k;
    if (!o && k == hovered_.size()) return;
  }
  std::vector<ObjectId> chain;
  for (GameObject* o = hit; o; o = o->parent()) chain.push_back(o->id());
  std::vector<ObjectId> old;
  old.swap(hovered_);
  hovered_ = chain;
  // Exits go out before enters, and objects in both chains get neither. Moving between two buttons
  // of one panel sends an exit to the first and an enter to the second, and nothing to the panel.
  for (ObjectId id : old)
    if (std::find(chain.begin(), chain.end(), id) == chain.end()) Send(engine_.FindObject(id), UIEventType::PointerExit, data);
  for (ObjectId id : chain)
    if (std::find(old.begin(), old.end(), id) == old.end()) Send(engine_.FindObject(id), UIEventType::PointerEnter, data);
}

void UISystem::SetSelected(GameObject* object) {
  GameObject* old = selected_.get();
  // Stored before the callbacks, so code run from OnDeselect already sees the new selection.
  // Selecting the same object again repeats OnSelect without a deselect.
  selected_ = object;
  if (old && old != object)
    for (InputField* f : old->GetComponents<InputField>()) f->OnDeselect();
  if (object)
    for (InputField* f : object->GetComponents<InputField>()) f->OnSelect();
}

void UISystem::UpdateSelection(GameObject* hit) {
  GameObject* selectable = nullptr;
  // The nearest object upward with a live Button or InputField is taken. Finding none leaves null,
  // which clears the selection.
  for (GameObject* o = hit; o && !selectable; o = o->parent()) {
    for (const auto& c : o->components()) {
      Component* comp = c.get();
      if (comp->isActiveAndEnabled() && (dynamic_cast<Button*>(comp) || dynamic_cast<InputField*>(comp))) {
        selectable = o;
        break;
      }
    }
  }
  // Without this test, a press inside the focused field would run its OnSelect again.
  if (selectable != selected_.get()) SetSelected(selectable);
}

bool UISystem::HandlePointer(Engine& engine) {
  const Input& in = engine.input();
  const Vec2 pos = in.pointerPosition();
  // The interface is hit-tested again only when the pointer does something
  // (Input::pointerChanged); in between, what was under it stays under it unless that went
  // away. So a frame without pointer input lays out and walks nothing here.
  const bool pointerEvent = !hitTested_ || in.pointerChanged();
  GameObject* hit = pointerEvent ? nullptr : engine_.FindObject(target_);
  // A remembered target that has become inactive forces a new test, even when the pointer is
  // still.
  if (pointerEvent || (hit && !hit->activeInHierarchy())) {
    UpdateCanvases();
    WalkAll(nullptr, float(engine.screenHeight()));
    // Without a pointer there is no hit, so the hover chain empties below.
    hit = in.hasPointer() ? TopHit(pos) : nullptr;
    hitTested_ = true;
  }
  target_ = hit ? hit->id() : ObjectId{};
  overUI_ = hit != nullptr;

  PointerEventData data;
  data.position = pos;
  data.pressPosition = pressPosition_;
  data.delta = in.pointerDelta();
  data.dragging = dragging_;
  lastPosition_ = pos;

  UpdateHover(hit, data);

  // Position, flags and selection are set up before PointerDown goes out, so its handlers see the
  // new press.
  if (in.GetButtonDown()) {
    pressPosition_ = data.pressPosition = pos;
    data.delta = {};
    eligibleForClick_ = true;
    dragging_ = data.dragging = false;
    pressOnUI_ = hit != nullptr;
    UpdateSelection(hit);
    GameObject* pressed = SendUp(hit, UIEventType::PointerDown, data);
    // An element that handles only clicks gets no PointerDown, but must still be remembered for
    // the release to match it.
    if (!pressed) pressed = FindHandler(hit, UIEventType::PointerClick);
    press_ = pressed ? pressed->id() : ObjectId{};
    GameObject* dragged = FindHandler(hit, UIEventType::Drag);
    drag_ = dragged ? dragged->id() : ObjectId{};
    if (dragged) Send(dragged, UIEventType::InitializePotentialDrag, data);
  }

  // Skipped on the release frame, so a drag cannot begin on the frame that ends the press.
  if (in.GetButton() && !in.GetButtonUp()) {
    GameObject* dragged = engine_.FindObject(drag_);
    if (dragged && !dragging_) {
      Vec2 moved = pos - pressPosition_;
      // Measured from the press point, not frame by frame: with the default of 10, a total move of
      // (6, 8) has length 10 and starts the drag.
      if (moved.Length() >= dragThresholdPx) {
        dragging_ = data.dragging = true;
        Send(dragged, UIEventType::BeginDrag, data);
        // An object that is both pressed and dragged keeps its press, and gets its release when
        // the button goes up.
        if (GameObject* pressed = engine_.FindObject(press_); pressed && pressed != dragged) {
          Send(pressed, UIEventType::PointerUp, data);
          eligibleForClick_ = false;
          press_ = {};
        }
        // The first Drag follows BeginDrag in the same frame; later ones need pointer movement.
        Send(dragged, UIEventType::Drag, data);
      }
    } else if (dragged && dragging_ && data.delta != Vec2{}) {
      Send(dragged, UIEventType::Drag, data);
    }
  }

  // Worked out before the release clears pressOnUI_, so the frame that ends an interface press
  // still blocks the board.
  const bool blocks = overUI_ || pressOnUI_;
  if (in.GetButtonUp()) {
    GameObject* pressed = engine_.FindObject(press_);
    if (pressed) Send(pressed, UIEventType::PointerUp, data);
    // Looked up from what is under the pointer now: pressing one button and releasing over another
    // gives the first its PointerUp and neither a click.
    GameObject* clickHandler = FindHandler(hit, UIEventType::PointerClick);
    if (pressed && pressed == clickHandler && eligibleForClick_) Send(pressed, UIEventType::PointerClick, data);
    // EndDrag comes last, after PointerUp and any click, and only if the drag really began.
    if (GameObject* dragged = engine_.FindObject(drag_); dragged && dragging_) Send(dragged, UIEventType::EndDrag, data);
    press_ = drag_ = {};
    dragging_ = false;
    eligibleForClick_ = false;
    pressOnUI_ = false;
  } else if (!in.GetButton() && !in.GetButtonDown()) {
    // With no button held or newly pressed there is no press left to keep the board blocked.
    pressOnUI_ = false;
  }
  return blocks;
}

void UISystem::HandPressToWorld() {
  if (!pressOnUI_ && !press_ && !drag_) return;
  PointerEventData data;
  // No input is at hand here, so the events carry the position of the last pointer pass.
  data.position = lastPosition_;
  data.pressPosition = pressPosition_;
  data.dragging = dragging_;
  if (GameObject* pressed = engine_.FindObject(press_)) Send(pressed, UIEventType::PointerUp, data);
  if (GameObject* dragged = engine_.FindObject(drag_); dragged && dragging_) Send(dragged, UIEventType::EndDrag, data);
  // With these ids cleared, the real button release later sends no second PointerUp, click or
  // EndDrag.
  press_ = drag_ = {};
  dragging_ = false;
  eligibleForClick_ = false;
  pressOnUI_ = false;
}

// Takes in what the late steps changed, so positions read before drawing are current.
void UISystem::AfterLateUpdate(Engine&) { UpdateCanvases(); }

void UISystem::Draw(Engine& engine, DrawList& list) {
  UpdateCanvases();
  // The height is used to flip y; a list without one of its own falls back to the screen's.
  WalkAll(&list, float(list.height > 0 ? list.height : engine.screenHeight()));
}

// ---- Runner look-ups ----

GameObject* UISystem::FindButton(const std::string& objectName) const {
  for (Button* b : engine_.FindObjectsOfType<Button>())
    if (b->enabled() && b->gameObject()->name() == objectName) return b->gameObject();
  return nullptr;
}

// Gives (0, 0) for a null object, and for one without a box when there is no main camera.
Vec2 UISystem::ScreenCenterOf(GameObject* object) const {
  if (!object) return {};
  if (auto* rt = object->GetComponent<RectTransform>()) return rt->ScreenCenter();
  if (Camera* cam = engine_.mainCamera()) return cam->WorldToScreenPoint(object->transform()->position()).xy();
  return {};
}

}  // namespace gg
