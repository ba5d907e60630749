// Tutorial steps, their queue and the hand; notices; reading the authored steps.
#include "aids/TutorialManager.h"

#include <algorithm>

#include "aids/LessonCueRunner.h"
#include "aids/TutorialStepReader.h"
#include "board/GridManager.h"
#include "frame/Collaborator.h"
#include "frame/GameManager.h"
#include "frame/LevelCatalogue.h"
#include "frame/PlayEvents.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/Resources.h"
#include "platform/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIOpenClose.h"
#include "play/PlayContext.h"
#include "rules/StrikeMarks.h"
#include "units/DeploymentOnBoard.h"
#include "units/UnitManager.h"

namespace gg {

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
  m(_handImage);
  m(Hand);
  m(heroDeployedTrans);
  m(play);
  for (HandTutData& step : TutSteps)
    for (nodeData& node : step.listPos) m(node.trans);
  for (nodeData& node : handPlaced_.listPos) m(node.trans);
}

void TutorialManager::Start() {
  if (!textDescriptionAnim)
    if (GameObject* p = panel()) textDescriptionAnim = p->GetComponent<UIOpenClose>();
  if (GameObject* h = Hand.get()) h->SetActive(false);
}

void TutorialManager::Listen(PlayContext& context) {
  play = &context;
  PlayEvents* events = Found(*engine(), context.events.get());
  if (!events) return;
  Ref<TutorialManager> self = this;
  events->Subscribe([self](const PlayEventData& e) {
    TutorialManager* tut = self.get();
    if (!tut) return;
    const UnitManager* units = nullptr;
    if (e.kind == PlayEvent::HeroPlaced)
      if (PlayContext* p = Found(*tut->engine(), tut->play.get())) units = Found(*tut->engine(), p->units.get());
    if (e.kind == PlayEvent::LevelLoaded || e.kind == PlayEvent::Fight) {
      tut->acted_.clear();
      tut->acted_.reserve(kHeroRoom);
    }
    if (e.kind == PlayEvent::Fight) tut->DropDeploymentNotices();
    if (e.kind == PlayEvent::SkillStarted) tut->acted_.push_back(e.unit);
    LessonCueRunner::Run(*tut, e, units, tut->acted_);
  });
}

void TutorialManager::Heard(LessonMoment moment) { LessonCueRunner::Run(*this, moment); }

int TutorialManager::selectedLevel() const {
  const PlayContext* context = Found(*engine(), play.get());
  const LevelCatalogue* levels = context ? Found(*engine(), context->catalogue.get()) : nullptr;
  return levels ? levels->selectedLevel() : -1;
}

void TutorialManager::SetHeroDeployedPosition(Vec3 world) {
  if (GameObject* marker = heroDeployedTrans.get()) marker->transform()->SetPosition(world);
}

// ---- Steps ----

void TutorialManager::callTutStep(int ID) {
  if (ID < 0 || ID >= int(TutSteps.size())) return;
  const int level = selectedLevel();
  if (!TutSteps[size_t(ID)].ShowsOn(level)) return;
  PlayContext* context = Found(*engine(), play.get());
  // The lessons point at a campaign stage's cells; a designer's own board has none of them.
  if (GridManager* grid = context ? context->board.get() : nullptr; grid && grid->isOwnLevel()) return;
  if (std::find(doneStep.begin(), doneStep.end(), ID) != doneStep.end()) return;
  doneStep.push_back(ID);
  if (GameManager* gm = context ? Found(*engine(), context->state.get()) : nullptr;
      gm && (gm->GameState == GameState::BattleTurn || gm->GameState == GameState::GameOver))
    untilTap_.insert(ID);
  std::function<void()> show = ShowAction(ID);
  if (stepQue.empty() && CanShow(ID)) {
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
  shownAt_ = e.time().time;
  closeWhenDue_ = -1;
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
  handPlaced_ = TutorialHand::Resolved(*engine(), TutSteps[size_t(ID)], heroDeployedTrans.get());
  handPlacedStep_ = ID;
  handPoints_ = TutorialHand::Points(*engine(), handPlaced_, hand);
  TutorialHand::Place(*engine(), handPlaced_, hand, heroDeployedTrans.get(), &handTween);
}

void TutorialManager::FollowHand() {
  GameObject* hand = Hand.get();
  if (handPlacedStep_ < 0 || handPlacedStep_ != stepOnScreen() || handRoutine_ || !hand || !hand->activeSelf()) return;
  std::vector<Vec2> now = TutorialHand::Points(*engine(), handPlaced_, hand);
  if (now.size() != handPoints_.size()) return;
  for (size_t i = 0; i < now.size(); ++i) {
    const Vec2 d = now[i] - handPoints_[i];
    if (d.x * d.x + d.y * d.y <= kHandSlack * kHandSlack) continue;
    // The cycle starts again from the first point where it now stands.
    handPoints_ = std::move(now);
    TutorialHand::Place(*engine(), handPlaced_, hand, heroDeployedTrans.get(), &handTween);
    return;
  }
}

void TutorialManager::offTutStep(int ID) {
  if (stepQue.find(ID) == stepQue.end()) return;  // a waiting step still shows later
  if (engine()->time().time - shownAt_ < kStepLeastSeconds) {
    closeWhenDue_ = ID;  // read first: it closes in Update once its time is up
    return;
  }
  CloseStep(ID);
}

void TutorialManager::CloseStep(int ID) {
  if (stepQue.find(ID) == stepQue.end()) return;
  closeWhenDue_ = -1;
  Engine& e = *engine();
  if (handRoutine_) StopRoutine(handRoutine_);
  handRoutine_ = {};
  Tweens::Of(e).Kill(handTween);
  handTween = {};
  handPlacedStep_ = -1;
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
  if (!stepQue.empty()) CloseStep(stepQue.begin()->first);
}

bool TutorialManager::CanShow(int ID) {
  return ID < 0 || ID >= int(TutSteps.size()) || !TutSteps[size_t(ID)].onlyWhenReady || SetupReady();
}

bool TutorialManager::SetupReady() {
  Engine& e = *engine();
  PlayContext* context = Found(e, play.get());
  const GameManager* gm = context ? Found(e, context->state.get()) : nullptr;
  const GridManager* grid = context ? Found(e, context->board.get()) : nullptr;
  const UnitManager* units = context ? Found(e, context->units.get()) : nullptr;
  if (!gm || !grid || !units) return true;  // nothing to tell it by (logged): as if ready
  if (gm->GameState != GameState::HeroesTurn) return false;
  std::string error;
  const rules::RulesBoard* board = rules_.For(e.resources().contentDir().string(), grid->levelText(), &error);
  if (!error.empty())
    e.log().Error("Lessons: the battle rules cannot read this level (" + error +
                  "); the lesson on Fight shows whatever the heroes strike");
  rules::Deployment deployment;
  if (!board || !DeploymentOnBoard::Capture(*units, *board, &deployment)) return true;
  const rules::StrikeMarks marks = rules::StrikeMarks::Of(*board, deployment);
  return marks.strikesEnemy && marks.warn.empty();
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
  return TutorialHand::ScreenPointOf(*engine(), node, Hand.get(), heroDeployedTrans.get());
}

// ---- Notices ----

void TutorialManager::showNoti(const std::string& content, NoticeFor scope) {
  if (std::find(notiList.begin(), notiList.end(), content) != notiList.end()) return;
  // The same notice on screen is not repeated; any other waits its turn.
  const Text* t = textDescription.get();
  if (isShowNoti() && stepQue.empty() && t && t->text == content) return;
  notiList.push_back(content);
  if (scope == NoticeFor::Deployment) deploymentNotices_.push_back(content);
}

void TutorialManager::DropDeploymentNotices() {
  for (const std::string& text : deploymentNotices_) std::erase(notiList, text);
  deploymentNotices_.clear();
}

void TutorialManager::CloseNotice() {
  if (!stepQue.empty() || !isShowNoti()) return;
  if (UIOpenClose* anim = textDescriptionAnim.get()) {
    if (anim->IsOpened()) anim->Toggle(false);
  } else if (GameObject* p = panel()) {
    p->SetActive(false);
  }
}

void TutorialManager::Update() {
  // A step of the battle closes on the first tap once it is fully open.
  if (const int id = stepOnScreen(); id >= 0 && untilTap_.count(id) && engine()->input().GetButtonDown()) {
    const UIOpenClose* anim = textDescriptionAnim.get();
    if (!anim || anim->IsOpened()) offTutStep(id);
  }
  if (const int id = stepOnScreen(); id >= 0 && id == closeWhenDue_ && engine()->time().time - shownAt_ >= kStepLeastSeconds)
    CloseStep(id);
  // A lesson held back until the deployment is ready goes back to waiting when it no longer is.
  if (const int id = stepOnScreen(); id >= 0 && id != closeWhenDue_ && id < int(TutSteps.size()) &&
                                     TutSteps[size_t(id)].onlyWhenReady && !SetupReady()) {
    const UIOpenClose* anim = textDescriptionAnim.get();
    if (!anim || anim->IsOpened()) {
      CloseStep(id);
      waitQueue.emplace_front(id, ShowAction(id));
    }
  }
  FollowHand();
  ShowNextWaiting();
  ShowNextNotice();
}

void TutorialManager::ShowNextWaiting() {
  while (stepQue.empty() && !waitQueue.empty() && !isShowNoti()) {
    // Only on its own level: a step left waiting when the level changed is not shown. A step
    // held back until the deployment is ready lets the ones behind it go first.
    const int level = selectedLevel();
    auto gone = [&](int id) { return id >= int(TutSteps.size()) || !TutSteps[size_t(id)].ShowsOn(level); };
    auto next = std::find_if(waitQueue.begin(), waitQueue.end(),
                             [&](const auto& waiting) { return gone(waiting.first) || CanShow(waiting.first); });
    if (next == waitQueue.end()) return;
    auto [id, show] = std::move(*next);
    waitQueue.erase(next);
    if (gone(id)) continue;
    stepQue.emplace(id, show);
    show();
  }
}

void TutorialManager::ShowNextNotice() {
  if (!stepQue.empty() || !waitQueue.empty() || isShowNoti() || notiList.empty()) return;
  std::string text = std::move(notiList.front());
  notiList.pop_front();
  std::erase(deploymentNotices_, text);
  if (Text* t = textDescription.get()) t->text = text;
  if (GameObject* p = panel()) p->SetActive(true);
  if (UIOpenClose* anim = textDescriptionAnim.get(); anim && !anim->IsOpened()) anim->Toggle(true);
  engine()->trace().Emit("notice", {{"text", text}});
  StartRoutine(CloseNoticeLater());
}

Routine TutorialManager::CloseNoticeLater() {
  co_await WaitSeconds{kNoticeSeconds};
  // A step that took the panel over closes as steps do, not with the notice it covered.
  CloseNotice();
}

bool TutorialManager::ReadSteps(const JsonNode& root, const std::string& file, std::vector<HandTutData>* out,
                                std::string* error) {
  return TutorialStepReader::Read(root, file, out, error);
}

bool TutorialManager::LoadSteps(const std::string& name) { return TutorialStepReader::Load(*engine(), name, &TutSteps); }

}  // namespace gg
