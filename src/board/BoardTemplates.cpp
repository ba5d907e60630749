// Tile and decoration templates of the board.
#include "board/BoardTemplates.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "board/GrassTile.h"
#include "board/GridManager.h"
#include "board/MountainTile.h"
#include "frame/ArtColors.h"
#include "platform/BoxCollider2D.h"
#include "platform/DrawSystem.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

namespace gg {

namespace {


SpriteRenderer* AddSprite(GameObject* o, const Sprite& sprite, const char* layer, int order) {
  auto* r = o->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayerName = layer;
  r->sortingOrder = order;
  return r;
}

std::vector<Sprite> Pictures(DrawSystem& draw, std::initializer_list<const char*> names) {
  std::vector<Sprite> out;
  for (const char* n : names) out.push_back(draw.LoadSprite(n));
  return out;
}

// The overlay a tile makes under itself when it is first shown: the preview-count picture,
// hidden until used, with the count label in its bottom-right corner (the top edge is the
// hearts', the left corners the badges' and warnings'). The label is drawn on the effect
// layer, above the units and their hearts standing on the tile, outlined so it reads on any
// tile colour.
GameObject* MakeOverlayPart(Engine& engine) {
  GameObject* overlay = engine.CreateTemplate("Highlight");
  AddSprite(overlay, Sprite{}, "Ground", 1);
  overlay->SetActive(false);
  GameObject* label = engine.CreateObject("Count", overlay);
  label->transform()->SetLocalPosition({0.3f, -0.3f, 0});
  auto* text = label->AddComponent<TextMesh>();
  text->characterSize = 0.26f;
  text->bold = true;
  text->outline = true;
  text->outlineColor = kInk;
  text->sortingLayerName = "Effect";
  text->sortingOrder = 100;
  return overlay;
}

// The hint a grass tile makes under itself when it is first shown: the hero's badge on a
// frame, shown only while a hint points at this cell.
GameObject* MakeHintPart(Engine& engine, DrawSystem& draw) {
  GameObject* hint = engine.CreateTemplate("Hint");
  hint->transform()->SetLocalScale({0.5f, 0.5f, 1});
  AddSprite(hint, Sprite{}, "Ground", 3);
  GameObject* frame = engine.CreateObject("HintFrame", hint);
  frame->transform()->SetLocalScale({1.7f, 1.7f, 1});
  AddSprite(frame, draw.LoadSprite("hint_frame"), "Ground", 2);
  hint->SetActive(false);
  return hint;
}

template <class T>
T* MakeTileTemplate(Engine& engine, const char* name, SpriteList ground, SpriteList overlays, GameObject* overlay) {
  GameObject* o = engine.CreateTemplate(name);
  // A hair larger than its cell, so rounding at the screen's pixels never opens a seam
  // between neighbours.
  o->transform()->SetLocalScale({1.01f, 1.01f, 1});
  AddSprite(o, ground.front(), "Ground", 0);
  o->AddComponent<BoxCollider2D>()->size = {1, 1};
  auto* tile = o->AddComponent<T>();
  tile->sprites = std::move(ground);
  tile->_highLightSprite = std::move(overlays);
  tile->overlayPart = overlay;
  return tile;
}

SpriteRenderer* MakeDecorationTemplate(Engine& engine, const char* name, const char* layer) {
  return AddSprite(engine.CreateTemplate(name), Sprite{}, layer, 0);
}

}  // namespace

void BuildBoardTemplates(Engine& engine, GridManager& grid, GameObject* camera) {
  DrawSystem& draw = DrawSystem::Of(engine);
  // Index = preview count: 0 marks the drop target, 1.. deepen with overlapping previews.
  const SpriteList overlays =
      Pictures(draw, {"highlight_0", "highlight_1", "highlight_2", "highlight_3", "highlight_4"});

  GameObject* overlay = MakeOverlayPart(engine);
  auto* grass = MakeTileTemplate<GrassTile>(engine, "GrassTile", Pictures(draw, {"grass_1", "grass_2", "grass_3"}),
                                            overlays, overlay);
  grass->hintPart = MakeHintPart(engine, draw);
  grid._walkableTile = grass;
  grid._obstacleTile =
      MakeTileTemplate<MountainTile>(engine, "MountainTile", Pictures(draw, {"obstacle_1", "obstacle_2"}), overlays, overlay);
  grid._emptyTile = MakeDecorationTemplate(engine, "HoleDecoration", "Ground");
  grid._randomObject = MakeDecorationTemplate(engine, "RandomObject", "Unit");
  grid._cam = camera;
  grid._grassMaps = Pictures(draw, {"hole_1", "hole_2"});
  grid._objMaps = Pictures(draw, {"deco_bush", "deco_flowers", "deco_mushroom", "deco_stone", "deco_tree"});
}

}  // namespace gg
