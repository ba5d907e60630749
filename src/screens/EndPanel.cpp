// The end-of-level panel: the reveal, the judgement, the progress rule, the looks, the
// animated title and the panel's buttons.
#include "screens/EndPanel.h"

#include <algorithm>

#include "aids/TutorialManager.h"
#include "audio/SoundManager.h"
#include "board/GridManager.h"
#include "frame/Collaborator.h"
#include "frame/GameManager.h"
#include "frame/LevelCatalogue.h"
#include "frame/SolvedLevels.h"
#include "frame/PlayEvents.h"
#include "platform/Engine.h"
#include "platform/MotionSetting.h"
#include "platform/Prefs.h"
#include "play/DailyRecord.h"
#include "play/GeneratedPlay.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/SkeletonGraphic.h"
#include "platform/ui/Text.h"
#include "screens/HeroBar.h"
#include "screens/MenuManager.h"
#include "services/AdManager.h"
#include "services/FirebaseManager.h"
#include "units/BaseHero.h"
#include "units/DeploymentOnBoard.h"
#include "units/UnitManager.h"

namespace gg {

// Turns the end of a level into a result: a routine waits out the delay and any notice, judges the
// battle, records progress or a daily win, dresses the panel for that outcome and only then shows
// it. Listen starts this from the play events, and the button handlers hide the panel before
// handing over to the menu manager. The outcome is not stored in the class; it lives in the
// routine and in the widgets it fills. Inside the routine order matters, because the stored
// progress is read before a win raises it and the look is applied before special titles replace
// its word.
void EndPanel::ShowEndGamePanel() {
  StartRoutine(EndGamePanelReveal());
  if (TutorialManager* tut = Found(*engine(), lessons.get())) {
    tut->Heard(LessonMoment::EndPanelShown);
    tut->EndOfLevel();
  }
}

// The subscription captures a Ref instead of this and asks it at each event, so an event arriving
// when the panel is gone does nothing.
void EndPanel::Listen(PlayEvents& events) {
  Ref<EndPanel> self = this;
  events.Subscribe([self](const PlayEventData& e) {
    if (e.kind == PlayEvent::LevelEnded)
      if (EndPanel* panel = self.get()) panel->ShowEndGamePanel();
  });
}

bool EndPanel::isShown() const {
  GameObject* panel = EndGame_Panel.get();
  return panel && panel->activeInHierarchy();
}

Routine EndPanel::EndGamePanelReveal() {
  co_await WaitSeconds{kEndPanelDelay};
  // With no menu manager there is nothing to wait for, and the reveal goes on at once.
  co_await WaitUntil{[this] {
    const MenuManager* m = menu.get();
    return !(m && m->holdsEndPanel());
  }};
  Engine& e = *engine();
  if (MenuManager* m = menu.get()) m->CloseNoticeForEndPanel();

  if (AdManager* ads = Found(e, AdManager::Instance())) {
    ads->HideBanner();
    ads->ShowNativeAd();
  }

  // These defaults stand when there is no unit manager: the level then counts as lost, with this
  // text as the reason line.
  std::string reason = "Null Enemy!";
  bool victory = false;
  if (UnitManager* units = Found(e, UnitManager::Instance())) victory = units->checkVictory(reason);

  const LevelCatalogue* levels = Found(e, catalogue.get());
  const int selected = levels ? levels->selectedLevel() : 0;
  // Without a catalogue the progress comes straight from the prefs, with a negative value raised
  // to 0.
  const int stored = levels ? levels->StoredProgress() : std::max(0, e.prefs().GetInt("Level", 0));
  GeneratedPlay* gen = generated.get();
  const GeneratedPlay::Mode mode = gen ? gen->mode() : GeneratedPlay::Mode::Campaign;
  // In the campaign, losing stage index 3 with 5 stored leaves Next open, while losing index 5
  // with 5 stored shuts it. "More puzzles" needs a win, and a daily level never opens Next.
  const bool nextOpen = mode == GeneratedPlay::Mode::Campaign ? victory || selected < stored
                                                              : victory && mode == GeneratedPlay::Mode::More;
  if (Button* next = NextLevelButton.get()) next->interactable = nextOpen;
  // A disabled Next carries a lock, so it reads shut without telling greys apart.
  if (GameObject* lock = NextLock.get()) lock->SetActive(!nextOpen);

  FirebaseManager* analytics = Found(e, FirebaseManager::Instance());
  // A designer's own board stands in for the selected stage but is not that stage.
  const GridManager* grid = GridManager::Instance();
  const bool ownLevel = grid && grid->isOwnLevel();
  // Winning the campaign's last stage is the end of the campaign: its own title and fanfare.
  const bool campaignWon = victory && !ownLevel && levels && selected == levels->levelCount() - 1;
  if (victory) {
    if (analytics) analytics->LogFireBase("win_level", "level_win", selected);
    ApplyEndLook(1);
    // The mode can be More only when gen exists, since without it the mode falls back to Campaign;
    // the pointer needs no check here.
    if (mode == GeneratedPlay::Mode::More) gen->WonMore();
    if (!ownLevel && mode == GeneratedPlay::Mode::Campaign) {
      // Only a win on the newest level moves progress: with 4 stored, winning index 4 stores 5,
      // while winning index 2 again leaves 4.
      if (stored == selected) e.prefs().SetInt("Level", stored + 1);
      SolvedLevels::MarkSolved(e.prefs(), selected);  // the level select's tick
    }
  } else {
    if (analytics) analytics->LogFireBase("fail_level", "level_fail", selected);
    ApplyEndLook(0);
  }

  const bool dailyWin = victory && mode == GeneratedPlay::Mode::Daily;
  int streak = 0;
  // Called only for a daily win, since this call records the day as well as giving the streak; for
  // other results the streak stays 0 and is not shown.
  if (dailyWin) streak = DailyRecord(e).Won(gen->dailyDate());
  if (Text* t = notiText.get()) t->text = reason;
  if (Text* t = EndGame_Stage.get()) {
    if (dailyWin) t->text = "Daily streak: " + std::to_string(streak) + (streak == 1 ? " day" : " days");
    else if (mode != GeneratedPlay::Mode::Campaign) t->text = gen->Title();
    else t->text = campaignWon ? "All " + std::to_string(selected + 1) + " stages won" : "Stage " + std::to_string(selected + 1);
  }
  // Has to follow ApplyEndLook, which writes the look's own word into the same text. The next
  // ApplyEndLook puts the ordinary word back.
  if (Text* word = EndGame_Word.get(); word && campaignWon) word->text = kCampaignWonTitle;
  // Set on every reveal, so a button shown after a daily win is hidden again by the next result of
  // another kind.
  if (Button* share = ShareButton.get()) share->gameObject()->SetActive(dailyWin);
  // The board's controls are of no use under the panel (and share the name "menu" with its
  // button); every way out of the panel brings them back or shows the start menu.
  if (MenuManager* m = menu.get())
    if (GameObject* board = m->_boardPanel.get()) board->SetActive(false);
  // Activated only after the texts and looks are in place, so the panel does not open on the
  // previous result.
  if (GameObject* panel = EndGame_Panel.get()) panel->SetActive(true);

  if (SkeletonGraphic* title = EndGame_Title.get()) {
    // ApplyEndLook may have changed the skeleton's name, so the title is cleared and initialized
    // again before an animation of the new outcome is asked for.
    title->Clear();
    title->Initialize();
    title->gameObject()->SetActive(true);
    // With reduced motion the banner stands in its final place: no bounce, no spin, no pulse.
    title->holdStill = MotionSetting::Of(e).reduced();
    // The first clip plays once and the looping one is queued behind it.
    title->SetAnimation(victory ? "win" : "lose", false);
    title->AddAnimation(victory ? "win_loop" : "lose_loop", true, 0);
  }

  if (SoundManager* s = Found(e, sound.get()))
    s->PlaySound(campaignWon ? "sfx_ui_campaign" : victory ? "sfx_ui_victory" : "sfx_ui_defeat", false, true);
  // The trace takes title and stage from the widgets, so it reports the words finally shown, the
  // campaign title included.
  const Text* word = EndGame_Word.get();
  const Text* stage = EndGame_Stage.get();
  Trace::Event shown = {{"name", "end"},
                        {"won", victory},
                        {"reason", reason},
                        {"title", word ? word->text : ""},
                        {"stage", stage ? stage->text : ""}};
  if (MotionSetting::Of(e).reduced()) shown["still"] = true;
  e.trace().Emit("panel", shown);
}

// Index 0 is the lose look and 1 the win look. The skeleton and the rest are bounded separately: a
// missing look still lets the skeleton change, but leaves the images, colours and word as they
// were.
void EndPanel::ApplyEndLook(size_t i) {
  if (SkeletonGraphic* title = EndGame_Title.get())
    if (i < EndGame_Title_Image.size()) title->skeletonDataName = EndGame_Title_Image[i];
  if (i >= spriteWin_Lose.size()) return;
  const itemEndGamePanel& look = spriteWin_Lose[i];
  if (Image* img = notiFrame.get()) img->sprite = look.notiFrame;
  if (Image* img = btnMenu.get()) img->sprite = look.btnMenu;
  if (Image* img = btnPlay.get()) img->sprite = look.btnPlay;
  if (Image* img = btnReplay.get()) img->sprite = look.btnReplay;
  if (Text* t = notiText.get()) {
    t->color = look.textColor;
    // Outline and shadow share one colour from the look; a text lacking either is simply left
    // without it.
    if (auto* outline = t->GetComponent<Outline>()) outline->effectColor = look.outLineTextColor;
    if (auto* shadow = t->GetComponent<Shadow>()) shadow->effectColor = look.outLineTextColor;
  }
  if (Text* word = EndGame_Word.get()) word->text = look.titleText;
}

// The click sound is played here, so each button that closes the panel sounds without doing it
// itself.
void EndPanel::HideEndGamePanel() {
  if (GameObject* panel = EndGame_Panel.get()) panel->SetActive(false);
  if (SoundManager* s = Found(*engine(), sound.get())) s->PlayUIClick();
}

void EndPanel::EndPanelReplay() {
  HideEndGamePanel();
  if (MenuManager* m = Found(*engine(), menu.get())) m->LoadLevelAgain();
}

// Without a unit manager there is no last fight to repeat, and the panel stays up. Once the level
// is reloaded, a missing piece further down only means that the player gets the fresh board.
void EndPanel::EndPanelRetry() {
  Engine& e = *engine();
  UnitManager* units = Found(e, UnitManager::Instance());
  if (!units) return;
  // Both are copied by value before the reload, so whatever the reload does to the unit manager's
  // records cannot alter what is put back.
  const rules::Deployment fought = units->lastFight;
  const DeploymentHistory steps = units->lastFightSteps;
  e.trace().Emit("retry");
  HideEndGamePanel();
  if (MenuManager* m = Found(e, menu.get())) m->LoadLevelAgain();
  GridManager* grid = GridManager::Instance();
  GameManager* gm = GameManager::Instance();
  // Heroes may be put back only during deployment; if the reload did not end in HeroesTurn, the
  // board is left as it is.
  if (!grid || !gm || gm->GameState != GameState::HeroesTurn) return;
  HeroBar* heroBar = Found(e, bar.get());
  if (!heroBar) return;
  const rules::RulesBoard* rules = units->LevelRules();
  if (!rules) return;
  DeploymentOnBoard::Restore(fought, *rules, *units, *grid, [heroBar](int id) { return heroBar->PullFromBar(id); });
  // The restored board is the last step of the deployment it repeats: undo takes it apart
  // step by step, as it was put together.
  units->history = steps;
}

void EndPanel::EndPanelNext() {
  HideEndGamePanel();
  if (MenuManager* m = Found(*engine(), menu.get())) m->LoadLevel(true);
}

void EndPanel::EndPanelMenu() {
  HideEndGamePanel();
  if (MenuManager* m = Found(*engine(), menu.get())) m->BackToMenu();
}

// Does nothing outside a daily level. The text is traced before the copy is tried, so the trace
// has it either way, and a failed copy writes it to the log with the error. The panel stays open.
void EndPanel::EndPanelShare() {
  Engine& e = *engine();
  const GeneratedPlay* gen = generated.get();
  if (!gen || gen->mode() != GeneratedPlay::Mode::Daily) return;
  const std::string text = DailyRecord(e).ShareText(gen->dailyDate());
  e.trace().Emit("share", {{"text", text}});
  std::string error;
  if (e.clipboard().Copy(text, &error)) {
    if (MenuManager* m = menu.get()) m->ShowNotice("Copied: " + text);
  } else {
    e.log().Info("The result was not copied (" + error + "): " + text);
  }
  if (SoundManager* s = Found(e, sound.get())) s->PlayUIClick();
}

// Every Ref and ObjRef member of the class is passed on here, in no order that matters to this
// class; a new one has to be added to the list.
void EndPanel::RemapRefs(RefRemapper& m) {
  m(ShareButton);
  m(generated);
  m(EndGame_Title);
  m(EndGame_Panel);
  m(NextLevelButton);
  m(NextLock);
  m(notiFrame);
  m(btnMenu);
  m(btnReplay);
  m(btnPlay);
  m(notiText);
  m(EndGame_Word);
  m(EndGame_Stage);
  m(menu);
  m(bar);
  m(lessons);
  m(sound);
  m(catalogue);
}

}  // namespace gg
