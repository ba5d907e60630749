// The end-of-level panel, shown once the last hero has acted (PlayEvent::LevelEnded): an
// animated title, the reason line, and the menu, retry, replay and next buttons, in the win
// or the lose look.
//
// Progress: the stored "Level" (newest unlocked index) grows only here, by one, when the
// level just won is that newest level (never on a generated level: a daily win records the
// day and its streak, shown with a Share button; a "More puzzles" win counts towards the
// next one, which Next then plays). The Next button is usable after a win, or whenever
// the level played is older than the newest one (read before a win raises it).
#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "screens/itemEndGamePanel.h"

namespace gg {

class Button;
class GeneratedPlay;
class HeroBar;
class Image;
class LevelCatalogue;
class MenuManager;
class PlayEvents;
class RefRemapper;
class SkeletonGraphic;
class SoundManager;
class Text;
class TutorialManager;

class EndPanel : public ComponentT<EndPanel> {
 public:
  static constexpr float kEndPanelDelay = 0.5f;
  // The title banner's word when the campaign's last stage is won (a designer's own level
  // aside); the stage line then says how many stages were won, and the fanfare
  // "sfx_ui_campaign" plays instead of the victory sound.
  static constexpr const char* kCampaignWonTitle = "Campaign won!";
  Ref<SkeletonGraphic> EndGame_Title;            // the animated title; skeleton swapped per outcome
  ObjRef EndGame_Panel;                          // the panel; shown here, hidden by its buttons
  Ref<Button> NextLevelButton;                   // only its interactable flag is set here
  ObjRef NextLock;                               // the lock on Next, shown while Next is disabled
  std::vector<std::string> EndGame_Title_Image;  // title skeletons by name: 0 lose, 1 win
  std::vector<itemEndGamePanel> spriteWin_Lose;  // looks: 0 lose, 1 win
  Ref<Image> notiFrame, btnMenu, btnReplay, btnPlay;
  Ref<Text> notiText;        // the reason line; its object carries an Outline and a Shadow
  Ref<Text> EndGame_Word;    // the title's word ("Victory!", "Defeat")
  Ref<Text> EndGame_Stage;   // "Stage N", or the generated level's title
  Ref<Button> ShareButton;   // after a daily win: copies the result

  // Handed by the scene.
  Ref<MenuManager> menu;          // the level commands behind the buttons, the notices
  Ref<HeroBar> bar;               // Try again pulls the last deployment out of it
  Ref<TutorialManager> lessons;   // asked to end the level's lessons; may be none
  Ref<SoundManager> sound;
  Ref<LevelCatalogue> catalogue;  // the level played and the stored progress
  Ref<GeneratedPlay> generated;   // a generated level in play: its own record, no progress

  // Starts the reveal: the panel shows kEndPanelDelay seconds later, once no notice or
  // lesson step is on screen or waiting. Each call starts its own reveal.
  void ShowEndGamePanel();
  // The end of the level brings the panel.
  void Listen(PlayEvents& events);
  bool isShown() const;
  // The panel's buttons: hide it, then replay, go on or go back to the menu.
  void EndPanelReplay();
  // "Try again": the level loaded anew with the last Fight's deployment put back.
  void EndPanelRetry();
  void EndPanelNext();
  void EndPanelMenu();
  // Share (after a daily win): the result's text on the clipboard, and in the trace.
  void EndPanelShare();

  void RemapRefs(RefRemapper& m) override;

 private:
  Routine EndGamePanelReveal();
  void ApplyEndLook(size_t i);
  void HideEndGamePanel();
};

}  // namespace gg
