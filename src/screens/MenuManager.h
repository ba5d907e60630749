// The in-game screen controller of the game-play scene: the start menu and the level
// commands wired to its buttons (play the newest level, open the level-select panel, replay,
// next, back to the menu), the short notices, and — added with their features — the hero bar
// and the end-of-level panel.
//
// Screens: the start menu shows while there is no board; loading a level hides it and shows
// the board's own controls; a level text that is refused keeps (or brings back) the menu
// with a notice, and progress is never touched here.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class RefRemapper;
class Text;

class MenuManager : public ComponentT<MenuManager> {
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

  // ---- Hero bar ----
  // (the bar's container, button template, scroll view and information panel join here)

  // ---- End-of-level panel ----
  // (the panel, its title, buttons and reason line join here)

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
  bool isShowingNotice() const;

  // Shows the start menu (true) or the board's controls (false).
  void ShowMenu(bool show);
  bool isMenuShown() const;

  void Awake() override;
  void Start() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  // Empties the hero bar.
  void DestroyHeroesButton();
  // Steps shared by every level command once the level is selected.
  void LoadSelectedLevel();

  static inline Ref<MenuManager> instance_;
};

}  // namespace gg
