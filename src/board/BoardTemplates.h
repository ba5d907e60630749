// The board's authored content made in code: the grass and obstacle tile templates (ground
// pictures, collider; the preview overlay with its count label and the grass tile's hint
// picture as templates of their own, which a tile makes under itself when first shown),
// the hole decoration and random object templates and their picture lists, set on a
// GridManager.
#pragma once

namespace gg {

class Engine;
class GameObject;
class GridManager;

// `camera` is the object of the camera the board frames.
void BuildBoardTemplates(Engine& engine, GridManager& grid, GameObject* camera);

}  // namespace gg
