// The in-game screen controller of the game-play scene: the start menu and the level
// commands wired to its buttons (play the newest level, open the level-select panel, replay,
// next, back to the menu), the short notices, and — added with their features — the hero bar
// and the end-of-level panel.
//
// Screens: the start menu shows while there is no board; loading a level hides it and shows
// the board's own controls; a level text that is refused keeps (or brings back) the menu
// with a notice, and progress is never touched here.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "screens/itemEndGamePanel.h"
#include "units/HeroBarGhost.h"
#include "units/IOnGetInfo.h"

namespace gg {

class BaseHero;
class Button;
class ButtonHero;
class Image;
class LevelCatalogue;
class PanelSelectLevel;
class PlayEvents;
class RefRemapper;
class ScrollRect;
class SoundManager;
class TutorialManager;
class SkeletonGraphic;
class Text;

class MenuManager : public ComponentT<MenuManager, HeroBarGhost> {
 public:
  static constexpr float kNoticeSeconds = 3;

  static MenuManager* Instance() { return instance_.get(); }

  // ---- Level selection ----
  ObjRef _selecteLevelPanel;  // the level-select panel (its PanelSelectLevel on the same object)
  ObjRef _menuPanel;          // the start menu: Play and Levels
  ObjRef _boardPanel;         // the board's own controls (back to the menu); hero bar room below

  // ---- Notices ----
  ObjRef _noticePanel;
  Ref<Text> _noticeText;

  // ---- Handed by the scene ----
  // The lessons: the notice panel when present, the steps of the bar, ended with a level.
  // None in a scene without lessons (the menu then shows its own notice line).
  Ref<TutorialManager> lessons;
  Ref<SoundManager> sound;  // the menus' music and clicks
  Ref<LevelCatalogue> catalogue;      // the levels, the progress and the selected one
  Ref<PanelSelectLevel> levelSelect;  // the catalogue's view, which selects and marks a level

  // ---- hero bar ----
  // The bar at the bottom of the screen: one button per kind of hero the level provides.
  // A press on a button starts a hold; the pointer then either shows the hero's information
  // (a tap, or a hold of kHoldInfoSeconds without moving), scrolls the bar (sideways), drags
  // the button out of the bar (100 to 200 px up) or creates the hero (200 px up).
  static constexpr float kHoldInfoSeconds = 0.5f;
  Ref<ButtonHero> heroButton;  // template of the bar buttons
  ObjRef heroButtonManager;    // the bar's content container; every bar button is its child
  Ref<ScrollRect> heroesBar;   // the horizontal scroll view around the container
  Ref<Image> heroInfo;         // the information panel, shown by activating its object
  Ref<Text> heroInfoText;      // the skill description
  Ref<Image> heroSkillAvatar;  // the skill picture
  Ref<Text> heroInfoName;      // the hero's name
  bool isHold = false;         // a bar button is held
  float timeHold = 0;          // seconds it has been held
  Vec2 originMouse;            // the pointer at the press, screen pixels
  bool canDragHorizon = true;  // sideways pointer motion may scroll the bar (until a release)

  // The button last pressed; setting it hides the previous one's highlight.
  ButtonHero* eventTriggerSelected() const;
  void SetEventTriggerSelected(ButtonHero* button);
  // Every bar button, inactive ones included, in child order.
  std::vector<ButtonHero*> heroButtons() const;

  // Builds the bar for a new level from one entry per hero spawn cell (ordered by ID):
  // equal heroes share a button whose count grows.
  void CreateHeroesButton(const std::vector<UnitInfoPtr>& unitInfos);
  // Adds one hero to the bar and answers its ButtonHero: with isCollab an active button of
  // the same hero takes one more copy; otherwise (and always for a see-through ghost,
  // isCollab false) a free button is bound to the hero, or a new one made.
  ButtonHero* CreateSingleHeroButton(const UnitInfoPtr& u, bool isCollab);
  // The see-through button of a hero dragged over the bar (the unit manager's one question).
  void ShowGhost(const UnitInfoPtr& hero) override;
  void HideGhost() override;
  ButtonHero* ghostButton() const;
  // Follows the play: a loaded level builds the bar, a pulled hero takes a copy off its
  // button, a hero sent back returns to it, the level's end brings the end panel.
  void Listen(PlayEvents& events);
  void Update() override;

  // ---- end panel ----
  // Shown once the last hero has acted: an animated title, the reason line, and the menu,
  // replay and next buttons, in the win or the lose look. Winning the newest unlocked level
  // is the only thing that raises the stored progress "Level".
  static constexpr float kEndPanelDelay = 0.5f;
  Ref<SkeletonGraphic> EndGame_Title;            // the animated title; skeleton swapped per outcome
  ObjRef EndGame_Panel;                          // the panel; shown here, hidden by its buttons
  Ref<Button> NextLevelButton;                   // only its interactable flag is set here
  std::vector<std::string> EndGame_Title_Image;  // title skeletons by name: 0 lose, 1 win
  std::vector<itemEndGamePanel> spriteWin_Lose;  // looks: 0 lose, 1 win
  Ref<Image> notiFrame, btnMenu, btnReplay, btnPlay;
  Ref<Text> notiText;        // the reason line; its object carries an Outline and a Shadow
  Ref<Text> EndGame_Word;    // the title's word ("Victory!", "Defeat")
  Ref<Text> EndGame_Stage;   // "Stage N"

  // True while a key-picked hero waits for P or Return (keyboard deployment), which then
  // places it rather than fighting. Unset reads as none.
  std::function<bool()> keyboardPlacing;

  // Starts the reveal: the panel shows kEndPanelDelay seconds later, once no notice or
  // lesson step is on screen or waiting. Each call starts its own reveal.
  void ShowEndGamePanel();
  // The panel's buttons: hide it, then replay, go on or go back to the menu.
  void EndPanelReplay();
  // "Try again": the level loaded anew with the last Fight's deployment put back.
  void EndPanelRetry();
  // Keys: R, Try again while the end panel shows, the level afresh during deployment; Z / Y,
  // undo / redo of deployment.
  void DeploymentKeys();
  // Takes hero ID's button out of the bar as a pull does; the created hero (selected, under
  // the pointer) or none.
  BaseHero* PullFromBar(int id);
  // Puts back the deployment before (or after) the last step; ignored outside calm deployment.
  void UndoDeployment(bool redo);
  void EndPanelNext();
  void EndPanelMenu();

  // Replay (false) or the next level (true); the next command replays the current level
  // while the following one is still locked, and stays on the last level of the catalogue.
  void LoadLevel(bool isNext);
  // Selects the newest unlocked level and plays it.
  void PlayerNewsetLevel();
  // Opens the level-select panel when closed, closes it when open.
  void SetPanelLevelSelect();
  // Leaves the board for the start menu; units and the hero bar wait for the next load.
  void BackToMenu();
  // A short line on screen that closes by itself after kNoticeSeconds.
  void ShowNotice(const std::string& text);
  // The notice panel is busy: a notice or a lesson step on it, or one waiting to show.
  bool isShowingNotice() const;

  // Shows the start menu (true) or the board's controls (false).
  void ShowMenu(bool show);
  bool isMenuShown() const;

  void Awake() override;
  void Start() override;
  void RemapRefs(RefRemapper& m) override;

  // Lays the bar out again at once, its row kept at least as wide as the view (a short row
  // stays centred; called again when the screen changes size).
  void RebuildBarLayout();

 private:
  // Empties the hero bar.
  void DestroyHeroesButton();
  // The level's lesson ends with it: every way off a board (a level command, the menu).
  void LeaveLevelLessons();
  void PlayMusic(const char* name);

  // ---- hero bar ----
  void OnHeroButtonDown(ButtonHero* button);
  void OnPointerReleased();
  void ShowHeroInfo(bool isShow);
  // Back under the container (from being dragged above the bar), in ID order.
  void PutBackInBar(ButtonHero* button);
  // Active buttons by ascending ID, then the free ones, keeping order among equals.
  void SortBar();
  void RemapHeroBarRefs(RefRemapper& m);
  // A hero pulled out of the bar: the held button of its kind, else the first of its kind.
  void OnHeroPulled(int id);
  Ref<ButtonHero> _eventTriggerSelected;
  Ref<ButtonHero> _ghost;  // the see-through button while a dragged hero is over the bar

  // ---- end panel ----
  Routine EndGamePanelReveal();
  void ApplyEndLook(size_t i);
  void HideEndGamePanel();
  void RemapEndPanelRefs(RefRemapper& m);
  // Steps shared by every level command once the level is selected.
  void LoadSelectedLevel();

  static inline Ref<MenuManager> instance_;
};

}  // namespace gg
