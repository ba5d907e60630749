// Editor cell: pointer events to the editor.
#include "editor/TileMap.h"

#include "editor/MapGenerate.h"
#include "frame/Collaborator.h"
#include "platform/Ref.h"
#include "platform/RefRemapper.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"

namespace gg {

void TileMap::ChangeTile() {
  MapGenerate* target = Found(*engine(), editor.get());
  Image* image = GetComponent<Image>();
  if (target && image) target->ChangeTypeTile(image);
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

void TileMap::RemapRefs(RefRemapper& map) { map(editor); }

}  // namespace gg
