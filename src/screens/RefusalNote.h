// Says why an action was refused, briefly, where it happened: a refusal on the board (a hero
// dropped or placed on a taken or blocked cell) shows as a short line over that cell (the
// event's `at`), a refused Fight as a line above the Fight button. Each note replaces the one before and goes
// after kSeconds. Hears the Refused play event (the sound plays its own cue for it) and
// traces every refusal as `refused`.
#pragma once
#include <string>
#include <string_view>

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
  Ref<Text> fightLine;      // interface text above the Fight button

  void Listen(PlayEvents& events);
  // Traces the refusal and shows `reason`; `cell` is the board cell's world position, or
  // none for a refusal of a control (Fight).
  void Show(std::string_view action, std::string_view reason, const Vec3* cell);

  void RemapRefs(RefRemapper& m) override;

 private:
  void HideBoth();
};

// The note with its two lines: the board's in the world, the control's on `fightButton`.
RefusalNote* BuildRefusalNote(Engine& engine, PlayEvents& events, GameObject* fightButton);

}  // namespace gg
