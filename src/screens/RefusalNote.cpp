// The short line that says why an action was refused (see RefusalNote.h).
#include "screens/RefusalNote.h"

#include <algorithm>

#include "board/GridManager.h"
#include "frame/ArtColors.h"
#include "frame/PlayEvents.h"
#include "platform/Engine.h"
#include "platform/RefRemapper.h"
#include "platform/TextMesh.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIFactory.h"

namespace gg {

namespace {

constexpr float kAboveCell = 0.55f;  // world units from the cell's centre to the line's foot

}  // namespace

void RefusalNote::Listen(PlayEvents& events) {
  Ref<RefusalNote> self = this;
  events.Subscribe([self](const PlayEventData& e) {
    RefusalNote* note = self.get();
    if (!note) return;
    if (e.kind == PlayEvent::Refused) return note->Show(e.action, e.reason, e.at);
    // What the player did next went through: a hero came to rest on a cell, a new board,
    // the battle. The reason no longer applies and would stand over that hero or battle.
    if (e.kind == PlayEvent::HeroLanded || e.kind == PlayEvent::LevelLoaded || e.kind == PlayEvent::Fight) {
      note->CancelInvoke("HideRefusal");
      note->HideAll();
    }
  });
}

void RefusalNote::Show(std::string_view action, std::string_view reason, Vec3 cell) {
  Engine& e = *engine();
  e.trace().Emit("refused", {{"action", std::string(action)}, {"reason", std::string(reason)}});
  HideAll();
  Text* beside = nullptr;
  for (ControlLine& c : controlLines)
    if (c.action == action) beside = c.line.get();
  if (beside) {
    beside->text = std::string(reason);
    beside->gameObject()->SetActive(true);
  } else if (TextMesh* line = boardLine.get()) {
    // Kept over the board's inner columns, so a line over an edge cell stays on screen.
    float x = cell.x;
    if (const GridManager* grid = GridManager::Instance(); grid && grid->width() >= 3)
      x = std::clamp(x, 1.0f, float(grid->width()) - 2.0f);
    line->text = std::string(reason);
    line->transform()->SetPosition({x, cell.y + kAboveCell, 0});
    line->gameObject()->SetActive(true);
  }
  CancelInvoke("HideRefusal");
  Ref<RefusalNote> self = this;
  Invoke("HideRefusal", kSeconds, [self] {
    if (RefusalNote* note = self.get()) note->HideAll();
  });
}

std::string RefusalNote::Shown() const {
  if (const TextMesh* line = boardLine.get(); line && line->gameObject()->activeInHierarchy()) return line->text;
  for (const ControlLine& c : controlLines)
    if (const Text* line = c.line.get(); line && line->gameObject()->activeInHierarchy()) return line->text;
  return {};
}

void RefusalNote::HideAll() {
  if (TextMesh* line = boardLine.get()) line->gameObject()->SetActive(false);
  for (ControlLine& c : controlLines)
    if (Text* line = c.line.get()) line->gameObject()->SetActive(false);
}

void RefusalNote::AddControlLine(const std::string& action, GameObject* control, bool fromRight) {
  if (!control) return;
  // Wide enough for two lines of a short reason; it may reach over the board's free width.
  const UIPlace place = fromRight ? UIPlace::At({1, 1}, {720, 110}, {0, 12}).WithPivot({1, 0})
                                  : UIPlace::At({0.5f, 1}, {480, 110}, {0, 12}).WithPivot({0.5f, 0});
  Text* text = MakeText(control, "RefusalLine", "", 40, place, fromRight ? TextAlign::Right : TextAlign::Center,
                        Color::White());
  text->raycastTarget = false;
  OutlineLabel(text, kInk, 3);
  text->gameObject()->SetActive(false);
  controlLines.push_back({action, text});
}

void RefusalNote::RemapRefs(RefRemapper& m) {
  m(boardLine);
  for (ControlLine& c : controlLines) m(c.line);
}

RefusalNote* BuildRefusalNote(Engine& engine, PlayEvents& events, GameObject* fightButton) {
  auto* note = engine.CreateObject("RefusalNote")->AddComponent<RefusalNote>();
  GameObject* board = engine.CreateObject("RefusalLine", note->gameObject());
  auto* line = board->AddComponent<TextMesh>();
  line->characterSize = 0.3f;
  line->bold = true;
  line->color = Color::White();
  line->outline = true;
  line->outlineColor = kInk;
  line->anchor = TextAnchor::LowerCenter;
  line->sortingLayerName = "Effect";
  line->sortingOrder = 120;
  board->SetActive(false);
  note->boardLine = line;
  note->AddControlLine("fight", fightButton, true);
  note->Listen(events);
  return note;
}

}  // namespace gg
