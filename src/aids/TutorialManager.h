// The numbered tutorial steps of the first levels and the short notices, both shown in one
// description panel, with a pointing hand for the steps.
//
// Steps: a step is called by number when it becomes relevant and closed when the player has
// done what it asks, though not before it has been on screen kStepLeastSeconds (an action
// sooner closes it then; Fight, the end of the battle and leaving the level close it at once).
// A step marked onlyWhenReady shows only while the deployment would strike an enemy and harm
// nobody, as the battle rules see it. It shows only on its own level, at most once per run (the record lives
// in memory), and one at a time: a step called while another is on screen waits, in call
// order, until the panel has closed and gone inactive. A step counts as on screen until its
// close animation has finished. A waiting step whose level is no longer the one selected is
// dropped instead of shown. Steps called during the battle (to explain what just happened)
// are not answered by a deployment action: each stays on screen until the player taps, and
// the end of the battle does not drop them.
//
// Notices report refusals (a level that cannot be played, an ignored "dataMap", a refused
// hint), so none is lost to a busy panel: a notice waits while a step or another notice holds
// the panel. Only a repeat is dropped: the same text already waiting, or already on screen
// as a notice, and a notice about deployment (a refused hint) still waiting when the battle
// begins, as it no longer applies. A waiting notice shows once no step is on screen or
// waiting and the panel is inactive, and its panel closes 3 seconds after it appeared, unless
// a step has taken the panel over meanwhile (the step then closes as steps do), or the end
// panel comes first: notices never hold the end panel back (steps do, see holdsEndPanel).
//
// The panel is the parent object of textDescription; it is free exactly while inactive, so
// its close animation must deactivate it.
//
// The hand is an interface element: its points are worked out in screen pixels (see
// nodeData) when the step shows, or in the next frame when a point names an object to look
// up (a button made with the step is laid out by then). With two points it waits delayOnPos on the first, glides to
// the second in delayOnPos, rests there timeDuration, jumps back and repeats. The anchors
// are looked up once, as the hand is placed; while the step shows, the hand follows them:
// when a point moves on the screen (the window resized, the board framed again), its cycle
// starts again from the points where they now stand.
//
// Trace: {"ev":"tutorial","step":N,"action":"show"} when a step shows, "close" when it is
// asked to close while on screen; {"ev":"notice","text":T} when a notice shows.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "aids/HandTutData.h"
#include "aids/LessonCues.h"
#include "aids/TutorialHand.h"
#include "frame/SingletonMono.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/TweenRunner.h"
#include "rules/RulesBoardCache.h"

namespace gg {

class Button;
class JsonNode;
class PlayContext;
class RefRemapper;
class Text;
class UIOpenClose;

class TutorialManager : public ComponentT<TutorialManager, SingletonMono<TutorialManager>> {
 public:
  static constexpr float kNoticeSeconds = 3;
  static constexpr float kStepLeastSeconds = 1.5f;
  // The anchor name that stands for heroDeployedTrans in authored steps.
  static constexpr const char* kMarkerAnchor = TutorialHand::kMarkerAnchor;

  // The play of the scene: its board (a designer's own level has no lessons), its phase, its
  // units and its catalogue (a step shows only on the selected level). Handed over by Listen.
  Ref<PlayContext> play;

  std::vector<HandTutData> TutSteps;  // step N is element N
  Ref<Text> textDescription;          // its parent object is the panel
  Ref<UIOpenClose> textDescriptionAnim;  // the panel's; found on it at Start when unset
  Ref<Button> _handImage;
  ObjRef Hand;
  TweenId handTween{};
  // Moved to a point of interest before a step is called (see aids/LessonCues.h).
  ObjRef heroDeployedTrans;

  std::vector<int> doneStep;                                 // called in this run
  std::map<int, std::function<void()>> stepQue;             // the step on screen, at most one
  std::deque<std::pair<int, std::function<void()>>> waitQueue;
  std::deque<std::string> notiList;

  // The panel is active: a step or a notice is on screen.
  bool isShowNoti() const;

  void callTutStep(int ID);
  void offTutStep(int ID);
  void forceCloseStep();
  // Keeps `play` and follows its play events through the lesson table (aids/LessonCues.h).
  // Called once per game-play scene, as it is built, after the sound has subscribed.
  void Listen(PlayContext& play);
  // A screen moment (aids/LessonCues.h) the lessons answer.
  void Heard(LessonMoment moment);
  // The battle is over: steps about deployment, still waiting or on screen, go (one that came
  // up after Fight could never be answered, and the end panel waits for the panel to be
  // free). A step called during the battle stays, or still shows, until the player taps.
  void EndOfLevel();
  // The player leaves the level (the menu, Replay, Next, another level): every waiting step
  // is dropped and the one on screen closes, so no lesson outlives its level.
  void LeaveLevel();
  // Moves the marker that points at a deployed hero.
  void SetHeroDeployedPosition(Vec3 world);
  // How long a waiting notice applies: until it has been shown, or only while deploying.
  enum class NoticeFor { Level, Deployment };
  void showNoti(const std::string& content, NoticeFor scope = NoticeFor::Level);
  // The end panel waits while this holds: a step on screen or waiting (a notice never holds it).
  bool holdsEndPanel() const { return !stepQue.empty() || !waitQueue.empty(); }
  // The end panel is coming: a notice on screen closes, so nothing stands over the panel.
  void CloseNotice();

  // The step on screen, or -1.
  int stepOnScreen() const { return stepQue.empty() ? -1 : stepQue.begin()->first; }
  // A step is on screen or waiting for the panel, or a notice is waiting.
  bool hasMoreToShow() const { return !stepQue.empty() || !waitQueue.empty() || !notiList.empty(); }
  // The screen point (pixels) of a hand point as it stands now.
  Vec2 ScreenPointOf(const nodeData& node) const;

  // Authored steps, as TutorialStepReader reads them ("trans" kMarkerAnchor names the marker).
  static bool ReadSteps(const JsonNode& root, const std::string& file, std::vector<HandTutData>* out,
                        std::string* error);
  // Replaces TutSteps with the steps of content/tutorial/<name>.json (logged when it fails).
  bool LoadSteps(const std::string& name);

  void Start() override;
  void Update() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  GameObject* panel() const;
  // The selected level, or -1 without a catalogue (logged).
  int selectedLevel() const;
  void ShowStep(int ID);
  std::function<void()> ShowAction(int ID);
  void PlaceHand(int ID);
  void FollowHand();
  void ShowNextWaiting();
  void ShowNextNotice();
  void DropDeploymentNotices();
  // Closes the step on screen now, whatever its time on screen.
  void CloseStep(int ID);
  // The step may come on screen now: it is not held back until the deployment is ready.
  bool CanShow(int ID);
  // The heroes placed in deployment would strike an enemy and harm nobody.
  bool SetupReady();
  Routine PlaceHandNextFrame(int ID);
  Routine CloseNoticeLater();

  // Heroes a battle's record of who has acted holds without growing.
  static constexpr size_t kHeroRoom = 32;
  // Pixels a hand point may move before the hand follows it.
  static constexpr float kHandSlack = 0.5f;

  RoutineId handRoutine_{};
  // The step the hand was placed for (-1: none), with its anchors as looked up then, and its
  // points on the screen as the hand's cycle was last started.
  int handPlacedStep_ = -1;
  HandTutData handPlaced_;
  std::vector<Vec2> handPoints_;
  std::set<int> untilTap_;  // steps called during the battle: closed by any tap
  // The heroes that have started their skill in this battle (compared, never dereferenced);
  // its room is made at Fight, so the battle's frames allocate nothing for it.
  std::vector<const Component*> acted_;
  // The waiting notices that apply only while deploying (their texts; notiList holds each once).
  std::vector<std::string> deploymentNotices_;
  // When the step on screen came up (game seconds), and the step the player closed sooner
  // than kStepLeastSeconds after that (-1: none), to close once its time is up.
  double shownAt_ = 0;
  int closeWhenDue_ = -1;
  rules::RulesBoardCache rules_;
};

}  // namespace gg
