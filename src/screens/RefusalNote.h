// Says why an action was refused, briefly, where it happened: a refusal on the board (a hero
// dropped or placed on a taken or blocked cell, a key that needs a hero on the cursor cell)
// shows as a short line over that cell (the event's `at`), a refused control's action (Fight,
// undo and redo by key) as a line beside that control. Each note replaces the one before and
// goes after kSeconds, or at once when a hero lands on a cell, a board is built or the
// battle begins. Hears the Refused play event (the sound plays its own cue for it) and
// traces every refusal as `refused`.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace gg {

class Engine;
class GameObject;
class PlayEvents;
class Text;
class TextMesh;

class RefusalNote : public ComponentT<RefusalNote> {
 public:
  static constexpr float kSeconds = 1.8f;

  Ref<TextMesh> boardLine;  // world text, moved over the cell concerned
  struct ControlLine {
    std::string action;  // the refused action this control's line tells
    Ref<Text> line;      // interface text beside the control
  };
  std::vector<ControlLine> controlLines;

  void Listen(PlayEvents& events);
  // Traces the refusal and shows `reason`: beside the control of `action` when there is a
  // line for it, else over the board cell at world position `cell`.
  void Show(std::string_view action, std::string_view reason, Vec3 cell);
  // A line for `action` on `control`: above it, reaching left from its right edge
  // (`fromRight`, for a control at the screen's right) or centred over it.
  void AddControlLine(const std::string& action, GameObject* control, bool fromRight);
  // The reason on screen now, or empty when none shows.
  std::string Shown() const;

  void RemapRefs(RefRemapper& m) override;

 private:
  void HideAll();
};

// The note with its board line, and the line above `fightButton` for a refused Fight.
RefusalNote* BuildRefusalNote(Engine& engine, PlayEvents& events, GameObject* fightButton);

}  // namespace gg
