// Editor cell: pointer events to the editor.
#include "editor/TileMap.h"

#include "editor/MapGenerate.h"
#include "frame/Collaborator.h"
#include "platform/Ref.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"

namespace gg {

void TileMap::ChangeTile() {
  MapGenerate* editor = Found(*engine(), MapGenerate::Instance());
  Image* image = GetComponent<Image>();
  if (editor && image) editor->ChangeTypeTile(image);
}

void TileMap::Awake() {
  auto* trigger = GetComponent<EventTrigger>();
  if (!trigger) return;
  // Runtime listeners belong to this copy alone (they are not copied with the object), so
  // every cell forwards exactly its own events, once.
  Ref<TileMap> self = this;
  for (EventTrigger::Entry& entry : trigger->triggers)
    entry.callback.AddListener([self](const PointerEventData&) {
      if (TileMap* cell = self.get()) cell->ChangeTile();
    });
}

}  // namespace gg
