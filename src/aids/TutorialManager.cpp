// Tutorial steps, their queue and the hand; notices; reading the authored steps.
#include "aids/TutorialManager.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "aids/LessonCues.h"
#include "board/GridManager.h"
#include "frame/Collaborator.h"
#include "frame/GameManager.h"
#include "frame/LevelCatalogue.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/JsonNode.h"
#include "platform/RefRemapper.h"
#include "platform/Resources.h"
#include "platform/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIOpenClose.h"
#include "units/BaseHero.h"
#include "units/UnitManager.h"

namespace gg {

namespace {

// Through the element's box when it has one: that brings the canvas above it up to date
// first, so the point lands where it is meant to even before anything was drawn.
void PutAt(GameObject* hand, Vec2 screenPx) {
  if (auto* box = hand->GetComponent<RectTransform>()) box->SetScreenPosition(screenPx);
  else hand->transform()->SetPosition({screenPx, 0});
}

}  // namespace

GameObject* TutorialManager::panel() const {
  Text* t = textDescription.get();
  return t ? t->gameObject()->parent() : nullptr;
}

bool TutorialManager::isShowNoti() const {
  GameObject* p = panel();
  return p && p->activeSelf();
}

void TutorialManager::RemapRefs(RefRemapper& m) {
  m(textDescription);
  m(textDescriptionAnim);
  m(catalogue);
  m(_handImage);
  m(Hand);
  m(heroDeployedTrans);
  for (HandTutData& step : TutSteps)
    for (nodeData& node : step.listPos) m(node.trans);
}

void TutorialManager::Start() {
  if (!textDescriptionAnim)
    if (GameObject* p = panel()) textDescriptionAnim = p->GetComponent<UIOpenClose>();
  if (GameObject* h = Hand.get()) h->SetActive(false);
}

void TutorialManager::Listen(PlayEvents& events) {
  Ref<TutorialManager> self = this;
  events.Subscribe([self](const PlayEventData& e) {
    TutorialManager* tut = self.get();
    if (!tut) return;
    UnitManager* units = nullptr;
    if (e.kind == PlayEvent::HeroPlaced) units = Found(*tut->engine(), UnitManager::Instance());
    const size_t citizens = units ? units->citizenUnits.size() : 0;
    BaseUnit* third = citizens >= 3 ? units->citizenUnits[2].get() : nullptr;
    for (const LessonCue& cue : kLessonCues) {
      if (cue.event != e.kind) continue;
      switch (cue.when) {
        case LessonCue::When::Always: break;
        case LessonCue::When::NoCitizens: if (citizens > 0) continue; break;
        case LessonCue::When::ThreeCitizens: if (!third) continue; break;
        case LessonCue::When::HeroStruck: if (!dynamic_cast<BaseHero*>(e.unit)) continue; break;
      }
      switch (cue.mark) {
        case LessonCue::Mark::Stay: break;
        case LessonCue::Mark::EventPlace: tut->SetHeroDeployedPosition(e.at); break;
        case LessonCue::Mark::AboveEventPlace: tut->SetHeroDeployedPosition(e.at + Vec3{0, 0.2f, 0}); break;
        case LessonCue::Mark::AboveThirdCitizen:
          tut->SetHeroDeployedPosition(third->transform()->position() + Vec3{0, 0.2f, 0});
          break;
      }
      switch (cue.act) {
        case LessonCue::Act::Nothing: break;
        case LessonCue::Act::Call: tut->callTutStep(cue.step); break;
        case LessonCue::Act::Close: tut->offTutStep(cue.step); break;
        case LessonCue::Act::CloseShown: tut->forceCloseStep(); break;
      }
    }
  });
}

void TutorialManager::SetHeroDeployedPosition(Vec3 world) {
  if (GameObject* marker = heroDeployedTrans.get()) marker->transform()->SetPosition(world);
}

// ---- Steps ----

void TutorialManager::callTutStep(int ID) {
  if (ID < 0 || ID >= int(TutSteps.size())) return;
  const LevelCatalogue* levels = Found(*engine(), catalogue.get());
  if (!levels || levels->selectedLevel() != TutSteps[size_t(ID)].levelRequire) return;
  // The lessons point at a campaign stage's cells; a designer's own board has none of them.
  if (GridManager* grid = GridManager::Instance(); grid && grid->isOwnLevel()) return;
  if (std::find(doneStep.begin(), doneStep.end(), ID) != doneStep.end()) return;
  doneStep.push_back(ID);
  if (GameManager* gm = Found(*engine(), GameManager::Instance());
      gm && (gm->GameState == GameState::BattleTurn || gm->GameState == GameState::GameOver))
    untilTap_.insert(ID);
  std::function<void()> show = ShowAction(ID);
  if (stepQue.empty()) {
    // Shown even over a notice: the step takes the panel and its text over.
    stepQue.emplace(ID, show);
    show();
  } else {
    waitQueue.emplace_back(ID, std::move(show));
  }
}

std::function<void()> TutorialManager::ShowAction(int ID) {
  Ref<TutorialManager> self = this;
  return [self, ID] {
    if (TutorialManager* t = self.get()) t->ShowStep(ID);
  };
}

void TutorialManager::ShowStep(int ID) {
  if (ID < 0 || ID >= int(TutSteps.size())) return;
  const HandTutData& step = TutSteps[size_t(ID)];
  Engine& e = *engine();
  if (Button* b = _handImage.get()) {
    b->interactable = step.isHandClick;
    if (Graphic* g = b->graphic()) g->raycastTarget = step.isHandClick;
  }
  if (Text* t = textDescription.get()) t->text = step.description;
  if (GameObject* p = panel()) p->SetActive(true);
  if (UIOpenClose* anim = textDescriptionAnim.get()) {
    // Whatever it was doing (closing a notice, say), it ends opened.
    anim->Toggle();
    if (!anim->IsOpened()) anim->Toggle();
  }
  e.trace().Emit("tutorial", {{"step", ID}, {"action", "show"}});

  if (step.listPos.empty()) return;
  const bool named = std::any_of(step.listPos.begin(), step.listPos.end(),
                                 [](const nodeData& n) { return !n.trans && !n.anchor.empty(); });
  if (named) {
    // An interface element called for with the step (a bar button) is laid out by the end
    // of this frame: its place is read in the next one.
    handRoutine_ = StartRoutine(PlaceHandNextFrame(ID));
  } else {
    PlaceHand(ID);
  }
}

Routine TutorialManager::PlaceHandNextFrame(int ID) {
  co_await NextFrame{};
  handRoutine_ = {};
  if (stepOnScreen() == ID) PlaceHand(ID);
}

void TutorialManager::PlaceHand(int ID) {
  GameObject* hand = Hand.get();
  if (ID < 0 || ID >= int(TutSteps.size()) || !hand) return;
  const HandTutData& step = TutSteps[size_t(ID)];
  if (step.listPos.empty()) return;
  Tweens& tweens = Tweens::Of(*engine());
  tweens.Kill(handTween);
  handTween = {};
  Vec2 first = ScreenPointOf(step.listPos[0]);
  PutAt(hand, first);
  hand->SetActive(true);
  if (step.listPos.size() < 2) return;
  Vec2 second = ScreenPointOf(step.listPos[1]);
  const float glide = std::max(step.delayOnPos, 0.0f), rest = std::max(step.timeDuration, 0.0f);
  if (glide * 2 + rest <= 0) {
    // A cycle of no length would never end: the hand just stands on the second point.
    PutAt(hand, second);
    return;
  }
  handTween = tweens.Sequence(hand);
  tweens.AppendInterval(handTween, glide);
  tweens.Append(handTween, tweens.Move(hand->transform(), {second, 0}, glide));
  tweens.Append(handTween, tweens.Move(hand->transform(), {second, 0}, rest));
  // Each restart rewinds the moves, which puts the hand back on the first point.
  tweens.SetLoops(handTween, -1);
}

void TutorialManager::offTutStep(int ID) {
  if (stepQue.find(ID) == stepQue.end()) return;  // a waiting step still shows later
  Engine& e = *engine();
  if (handRoutine_) StopRoutine(handRoutine_);
  handRoutine_ = {};
  Tweens::Of(e).Kill(handTween);
  handTween = {};
  if (GameObject* h = Hand.get()) h->SetActive(false);
  UIOpenClose* anim = textDescriptionAnim.get();
  // A step already closing (its panel animation no longer opened) was reported then.
  if (!anim || anim->IsOpened()) e.trace().Emit("tutorial", {{"step", ID}, {"action", "close"}});
  if (!anim || !anim->IsOpened()) {
    stepQue.erase(ID);
    // Without an animation nothing else would ever free the panel.
    if (!anim)
      if (GameObject* p = panel()) p->SetActive(false);
    return;
  }
  // The step stays on screen until the panel has finished closing.
  anim->onCloseFinished.RemoveAllListeners();
  Ref<TutorialManager> self = this;
  anim->AddCloseListener([self, ID] {
    if (TutorialManager* t = self.get()) t->stepQue.erase(ID);
  });
  anim->Toggle(false);
}

void TutorialManager::forceCloseStep() {
  if (!stepQue.empty()) offTutStep(stepQue.begin()->first);
}

void TutorialManager::EndOfLevel() {
  std::erase_if(waitQueue, [this](const auto& waiting) { return !untilTap_.count(waiting.first); });
  if (!stepQue.empty() && !untilTap_.count(stepOnScreen())) forceCloseStep();
}

void TutorialManager::LeaveLevel() {
  waitQueue.clear();
  forceCloseStep();
}

Vec2 TutorialManager::ScreenPointOf(const nodeData& node) const {
  Engine& e = *engine();
  GameObject* anchor = node.trans.get();
  if (!anchor && !node.anchor.empty()) {
    anchor = node.anchor == kMarkerAnchor ? heroDeployedTrans.get() : e.Find(node.anchor);
    if (!anchor)
      e.log().Error("Tutorial hand: no live object named '" + node.anchor + "'; the point is its offset alone");
  }
  if (node.isCanvas) {
    float scale = 1;
    if (GameObject* h = Hand.get())
      if (Canvas* canvas = h->GetComponentInParent<Canvas>()) scale = canvas->scaleFactor();
    Vec2 base;
    if (anchor) {
      if (auto* box = anchor->GetComponent<RectTransform>()) base = box->ScreenCenter();
      else base = anchor->transform()->position().xy();
    }
    return base + node.pos * scale;
  }
  Vec2 world = (anchor ? anchor->transform()->position().xy() : Vec2{}) + node.pos;
  Camera* cam = e.mainCamera();
  if (!cam) return world;
  Vec3 p = cam->WorldToScreenPoint({world, 0});
  return p.xy();
}

// ---- Notices ----

void TutorialManager::showNoti(const std::string& content) {
  if (std::find(notiList.begin(), notiList.end(), content) != notiList.end()) return;
  // The same notice on screen is not repeated; any other waits its turn.
  const Text* t = textDescription.get();
  if (isShowNoti() && stepQue.empty() && t && t->text == content) return;
  notiList.push_back(content);
}

void TutorialManager::Update() {
  Engine& e = *engine();
  // A step of the battle closes on the first tap once it is fully open.
  if (const int id = stepOnScreen(); id >= 0 && untilTap_.count(id) && e.input().GetButtonDown()) {
    const UIOpenClose* anim = textDescriptionAnim.get();
    if (!anim || anim->IsOpened()) offTutStep(id);
  }
  while (stepQue.empty() && !waitQueue.empty() && !isShowNoti()) {
    auto [id, show] = std::move(waitQueue.front());
    waitQueue.pop_front();
    // Only on its own level: a step left waiting when the level changed is not shown.
    const LevelCatalogue* levels = Found(e, catalogue.get());
    if (!levels || id >= int(TutSteps.size()) || levels->selectedLevel() != TutSteps[size_t(id)].levelRequire)
      continue;
    stepQue.emplace(id, show);
    show();
  }
  if (stepQue.empty() && waitQueue.empty() && !isShowNoti() && !notiList.empty()) {
    std::string text = std::move(notiList.front());
    notiList.pop_front();
    if (Text* t = textDescription.get()) t->text = text;
    if (GameObject* p = panel()) p->SetActive(true);
    if (UIOpenClose* anim = textDescriptionAnim.get(); anim && !anim->IsOpened()) anim->Toggle(true);
    engine()->trace().Emit("notice", {{"text", text}});
    StartRoutine(CloseNoticeLater());
  }
}

Routine TutorialManager::CloseNoticeLater() {
  co_await WaitSeconds{kNoticeSeconds};
  // A step that took the panel over closes as steps do, not with the notice it covered.
  if (!stepQue.empty()) co_return;
  if (UIOpenClose* anim = textDescriptionAnim.get()) {
    if (anim->IsOpened()) anim->Toggle(false);
  } else if (GameObject* p = panel()) {
    p->SetActive(false);
  }
}

// ---- Authored steps ----

namespace {

struct StepReader {
  std::string where;
  std::string* error;

  bool Fail(const std::string& field, const std::string& what) const {
    if (error) *error = where + (field.empty() ? "" : ": field '" + field + "'") + ": " + what;
    return false;
  }
  bool OnlyKeys(const JsonNode& node, std::initializer_list<const char*> allowed) const {
    for (const std::string& key : node.Keys())
      if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
        return Fail(key, "unknown field");
    return true;
  }
  bool Number(const JsonNode& node, const char* key, float* out) const {
    if (!node.Has(key)) return true;
    JsonNode v = node[key];
    if (!v.IsNumber()) return Fail(key, std::string(v.TypeName()) + ", not a number");
    *out = v.AsFloat();
    return true;
  }
  bool Flag(const JsonNode& node, const char* key, bool* out) const {
    if (!node.Has(key)) return true;
    JsonNode v = node[key];
    if (!v.IsBool()) return Fail(key, std::string(v.TypeName()) + ", not true or false");
    *out = v.AsBool();
    return true;
  }
};

}  // namespace

bool TutorialManager::ReadSteps(const JsonNode& root, const std::string& file, std::vector<HandTutData>* out,
                                std::string* error) {
  StepReader top{file, error};
  if (!root.IsObject()) return top.Fail("", "the root is " + std::string(root.TypeName()) + ", not an object");
  if (!top.OnlyKeys(root, {"steps"})) return false;
  JsonNode steps = root["steps"];
  if (!steps.IsArray()) return top.Fail("steps", std::string(steps.TypeName()) + ", not an array");
  std::vector<HandTutData> read;
  for (size_t i = 0; i < steps.Count(); ++i) {
    StepReader r{file + ": step " + std::to_string(i), error};
    JsonNode s = steps[i];
    if (!s.IsObject()) return r.Fail("", std::string(s.TypeName()) + ", not an object");
    if (!r.OnlyKeys(s, {"levelRequire", "description", "delayOnPos", "timeDuration", "isHandClick", "listPos"}))
      return false;
    HandTutData step;
    if (!s["levelRequire"].IsInteger()) return r.Fail("levelRequire", "missing or not a whole number");
    step.levelRequire = s["levelRequire"].AsInt();
    if (!s["description"].IsString()) return r.Fail("description", "missing or not a text");
    step.description = s["description"].AsString();
    if (!r.Number(s, "delayOnPos", &step.delayOnPos) || !r.Number(s, "timeDuration", &step.timeDuration) ||
        !r.Flag(s, "isHandClick", &step.isHandClick))
      return false;
    if (step.delayOnPos < 0 || step.timeDuration < 0) return r.Fail("delayOnPos", "durations must not be negative");
    if (s.Has("listPos")) {
      JsonNode points = s["listPos"];
      if (!points.IsArray()) return r.Fail("listPos", std::string(points.TypeName()) + ", not an array");
      for (size_t k = 0; k < points.Count(); ++k) {
        StepReader pr{r.where + ": listPos[" + std::to_string(k) + "]", error};
        JsonNode p = points[k];
        if (!p.IsObject()) return pr.Fail("", std::string(p.TypeName()) + ", not an object");
        if (!pr.OnlyKeys(p, {"trans", "pos", "isCanvas"})) return false;
        nodeData node;
        if (p.Has("trans")) {
          if (!p["trans"].IsString() || p["trans"].AsString().empty())
            return pr.Fail("trans", "not the name of an object");
          node.anchor = p["trans"].AsString();
        }
        if (p.Has("pos")) {
          JsonNode xy = p["pos"];
          if (!xy.IsArray() || xy.Count() != 2 || !xy[0].IsNumber() || !xy[1].IsNumber())
            return pr.Fail("pos", "not a pair of numbers [x, y]");
          node.pos = {xy[0].AsFloat(), xy[1].AsFloat()};
        }
        if (!pr.Flag(p, "isCanvas", &node.isCanvas)) return false;
        step.listPos.push_back(std::move(node));
      }
    }
    read.push_back(std::move(step));
  }
  *out = std::move(read);
  return true;
}

bool TutorialManager::LoadSteps(const std::string& name) {
  Engine& e = *engine();
  TutSteps.clear();
  const std::string file = "tutorial/" + name + ".json";
  std::optional<std::string> text = e.resources().LoadText("Tutorial", name);
  if (!text) {
    e.log().Error("Tutorial steps: " + file + " is not in the content; the tutorial has no steps");
    return false;
  }
  std::string parseError;
  JsonNode root = JsonNode::Parse(*text, &parseError);
  std::string error;
  if (root.IsEmpty()) {
    error = file + ": " + parseError;
  } else if (ReadSteps(root, file, &TutSteps, &error)) {
    return true;
  }
  e.log().Error("Tutorial steps: " + error + "; the tutorial has no steps");
  return false;
}

}  // namespace gg
