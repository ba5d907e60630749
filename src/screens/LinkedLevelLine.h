// What the start menu says about a level opened from a `#level=` link: while one is ready the
// Play button reads "Play linked level" and a line above the stage says it waits (kReady); a
// broken link is told there at once (kBroken), before Play opens the chosen stage instead.
// Either line is traced as a notice when the menu first comes up.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class Engine;
class GameObject;
class MenuManager;
class Text;

class LinkedLevelLine : public ComponentT<LinkedLevelLine> {
 public:
  static constexpr const char* kPlayLabel = "Play linked level";
  static constexpr const char* kReady = "A level from a link is ready";
  static constexpr const char* kBroken = "The level in the link is broken.";

  Ref<MenuManager> menu;  // its play context knows the link
  Ref<Text> playLabel;    // the Play button's label
  Ref<Text> line;         // the menu's line about the link, hidden without one

  void Start() override;
  // A link put away on the board (its Clear) gives Play back its own label and hides the line.
  void Update() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  bool _toldReady = false;  // Play and the line say a linked level is ready
  std::string _playText;    // Play's own label and size, from before
  int _playFontSize = 0;
};

// The line on the start menu `menuPanel`, and the component telling it and `playButton`.
LinkedLevelLine* BuildLinkedLevelLine(Engine& engine, GameObject* menuPanel, GameObject* playButton, MenuManager* menu);

}  // namespace gg
