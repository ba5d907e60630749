// "Why?" after a loss: the end panel's Why? button hides the panel and shows the board as
// the battle left it, the cause marked on its cells (the villager struck, the enemies left
// standing, the heroes stunned) and named in a panel at the bottom ("Daror struck the
// farmer"). The battle can then be stepped through strike by strike (why-next, why-prev,
// the left and right keys), each strike drawn from its hero to its cell. Try again and
// Replay stand in the panel; Escape goes back to the end panel.
//
// The account comes from the rules model (rules::BattleModel) playing the last Fight's
// deployment on the level's text, so it names what the game's own battle did.
// Traced: {"ev":"why","cause":TEXT} on opening, {"ev":"why_step","index":I,"text":T,"mark":M} on
// each step (index -1 is the cause again, without a mark); M is the struck cell's mark:
// "warn" (harm), "safe" (a harmless hit on a hero that had acted) or "none" (an enemy).
#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "screens/LossCause.h"

namespace gg {

namespace rules {
class RuleBook;
}

class Button;
class EndPanel;
class SpriteRenderer;
class Text;

class WhyView : public ComponentT<WhyView> {
 public:
  Ref<EndPanel> endPanel;
  Ref<Button> whyButton;  // on the end panel, shown after a loss
  ObjRef panel;           // the bottom panel of the view
  Ref<Text> text;         // the cause, or the strike shown
  ObjRef marks;           // world object whose children mark cells and draw strikes

  bool open() const;
  void Open();
  // Back to the end panel.
  void Close();
  // One strike on (+1) or back (-1); before the first strike stands the cause.
  void StepBy(int delta);

  void Update() override;
  void RemapRefs(RefRemapper& m) override;

 private:
  bool Explain();
  void Show();
  void ClearMarks();
  SpriteRenderer* Mark(const char* picture);

  std::shared_ptr<const rules::RuleBook> _book;
  LossCause _cause;
  int _step = -1;
  bool _endShown = false;
  std::vector<Ref<SpriteRenderer>> _marks;
};

// The Why? button on the end panel and the view's panel, with the component driving them.
WhyView* BuildWhyView(Engine& engine, EndPanel* endPanel);

}  // namespace gg
