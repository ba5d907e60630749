// The start menu's word on a linked level (see LinkedLevelLine.h).
#include "screens/LinkedLevelLine.h"

#include "frame/ArtColors.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"
#include "play/PlayContext.h"
#include "screens/MenuManager.h"

namespace gg {

// Reads the link state once and words the menu from it. Without a play context it logs an error
// and leaves the menu as built, with the line still hidden.
void LinkedLevelLine::Start() {
  MenuManager* m = menu.get();
  PlayContext* play = m ? m->play.get() : nullptr;
  if (!play) return engine()->log().ErrorOnce("PlayContext == null (LinkedLevelLine.menu.play)");
  Text* words = line.get();
  switch (play->levelLink()) {
    case PlayContext::LinkState::None: return;
    case PlayContext::LinkState::Ready:
      // Set even when there is no label, so that Update still hides the line later. The Broken
      // case leaves it false, so Update never takes the broken-link line down.
      _toldReady = true;
      if (Text* label = playLabel.get()) {
        // Text and size must be saved before the two assignments below, since Update restores Play
        // from these copies.
        _playText = label->text;
        _playFontSize = label->fontSize;
        label->text = kPlayLabel;
        label->fontSize = 48;
      }
      if (words) words->text = kReady;
      engine()->trace().Emit("notice", {{"text", kReady}});
      break;
    case PlayContext::LinkState::Broken:
      if (words) words->text = kBroken;
      engine()->trace().Emit("notice", {{"text", kBroken}});
      break;
  }
  if (words) words->gameObject()->SetActive(true);
}

// Acts once: the first frame the link is no longer Ready, or the play context is gone, it undoes
// what Start showed and clears the flag, so later frames return at once.
void LinkedLevelLine::Update() {
  if (!_toldReady) return;
  MenuManager* m = menu.get();
  PlayContext* play = m ? m->play.get() : nullptr;
  if (play && play->levelLink() == PlayContext::LinkState::Ready) return;
  _toldReady = false;
  if (Text* label = playLabel.get()) {
    label->text = _playText;
    label->fontSize = _playFontSize;
  }
  if (Text* words = line.get()) words->gameObject()->SetActive(false);
}

void LinkedLevelLine::RemapRefs(RefRemapper& m) {
  m(menu);
  m(playLabel);
  m(line);
}

LinkedLevelLine* BuildLinkedLevelLine(Engine& engine, GameObject* menuPanel, GameObject* playButton, MenuManager* menu) {
  if (!menuPanel) return nullptr;
  // One line in the room between the title and the stage line.
  Text* words = MakeText(menuPanel, "LinkLine", "", 40, UIPlace::At({0.5f, 0}, {1000, 60}, {0, 1000}), TextAlign::Center,
                         Color::White());
  words->raycastTarget = false;
  OutlineLabel(words, kInk, 3);
  // Hidden until Start finds a link to report; with LinkState::None it stays so.
  words->gameObject()->SetActive(false);
  auto* c = menuPanel->AddComponent<LinkedLevelLine>();
  c->menu = menu;
  c->line = words;
  // Without a play button playLabel stays null, and Start and Update then change only the line.
  if (playButton) c->playLabel = playButton->GetComponentInChildren<Text>(true);
  return c;
}

}  // namespace gg
