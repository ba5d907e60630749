// The in-game screen controller of the game-play scene: the start menu and the level
// commands wired to its buttons (play the newest level, open the level-select panel, replay,
// next, back to the menu) and the short notices. The hero bar (HeroBar, HeroBarGestures), the
// end-of-level panel (EndPanel) and the keys (BoardKeys) are parts of their own that it holds
// and steps each frame.
//
// Screens: the start menu shows while there is no board; loading a level hides it and shows
// the board's own controls; a level text that is refused keeps (or brings back) the menu
// with a notice, and progress is never touched here.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class BoardKeys;
class EndPanel;
class GeneratedPlay;
class HeroBar;
class HeroBarGestures;
class LevelCatalogue;
class PanelSelectLevel;
class PlayContext;
class RefRemapper;
class SoundManager;
class Text;
class TutorialManager;

class MenuManager : public ComponentT<MenuManager> {
 public:
  static constexpr float kNoticeSeconds = 3;

  static MenuManager* Instance() { return instance_.get(); }

  Ref<PlayContext> play;  // the scene's play context: it loads the selected level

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
  Ref<GeneratedPlay> generated;       // the daily puzzle and "More puzzles"

  // ---- The parts of the game-play screens, each with its own job ----
  Ref<HeroBar> heroBar;
  Ref<HeroBarGestures> heroBarGestures;
  Ref<EndPanel> endPanel;
  Ref<BoardKeys> keys;

  // The keys, then the bar's gestures, once a frame; then any new reason a save failed.
  void Update() override;

  // Replay (false) or the next level (true); the next command replays the current level
  // while the following one is still locked, and stays on the last level of the catalogue.
  void LoadLevel(bool isNext);
  // The level on the board once more (Replay, Try again, R): the same level with the same
  // drawn looks, where a level picked anew may draw them afresh.
  void LoadLevelAgain();
  // Selects the newest unlocked level and plays it.
  void PlayerNewsetLevel();
  // The puzzle of the day for the player's local date (Daily), and generated levels at a
  // difficulty (More puzzles): played as soon as they are made, with a notice meanwhile.
  void PlayDaily();
  void PlayMorePuzzles(int difficulty);
  // Opens the level-select panel when closed, closes it when open.
  void SetPanelLevelSelect();
  // Leaves the board for the start menu; units and the hero bar wait for the next load.
  void BackToMenu();
  // A short line on screen that closes by itself after kNoticeSeconds.
  void ShowNotice(const std::string& text);
  // The notice panel is busy: a notice or a lesson step on it, or one waiting to show.
  bool isShowingNotice() const;
  // The end panel waits while this holds: a lesson step on screen or waiting. Notices never
  // hold it (one on screen closes as the panel comes).
  bool holdsEndPanel() const;
  void CloseNoticeForEndPanel();
  // What the player is told when progress, solved marks or settings could not be written
  // for `reason` (an errno text such as "No space left on device").
  static std::string SaveFailureNotice(const std::string& reason);

  // Shows the start menu (true) or the board's controls (false).
  void ShowMenu(bool show);
  bool isMenuShown() const;

  void Awake() override;
  void Start() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  // The level's lesson ends with it: every way off a board (a level command, the menu).
  void LeaveLevelLessons();
  void PlayMusic(const char* name);
  // Progress, solved marks and settings all live in the preferences: each new reason a write
  // of them failed is told once a run, so the player never believes a lost save is kept.
  void TellSaveFailures();
  // Steps shared by every level command once the level is selected.
  void LoadSelectedLevel(bool anotherTry = false);
  // A campaign command: generated levels are left.
  void LeaveGenerated();
  // Plays the generated level asked for now, or once it is made.
  void PlayGeneratedWhenMade();

  bool waitingForGenerated_ = false;

  static inline Ref<MenuManager> instance_;
};

}  // namespace gg
