// One cell of the level editor's grid: forwards the cell's pointer events to the editor,
// which paints the cell with the chosen palette picture while the button is held.
//
// The cell template decides which pointer events paint (the entries of the EventTrigger
// on the same object, typically a press and the pointer entering); each cell, when it is
// created, hooks ChangeTile to every one of those entries, so copies of the template
// forward their own events.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace gg {

class MapGenerate;

class TileMap : public ComponentT<TileMap> {
 public:
  Ref<MapGenerate> editor;  // handed to the template as the scene is built; copies keep it


  // Asks the editor to paint this cell's image.
  void ChangeTile();

  void Awake() override;
  void RemapRefs(RefRemapper& map) override;
};

}  // namespace gg
