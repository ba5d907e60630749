// The label a completed hint writes on a spawn cell: the hero's place in the pull order, large
// in the cell's top-left corner, and, for a hero that turns, its direction ("down-right") along
// the cell's bottom, split at the hyphen when one line would not fit. Both stay inside the
// cell and are sized to be read on a phone (the number a third of a cell high, the direction
// up to a fifth).
#pragma once
#include <string>

namespace gg {

class Engine;
class GameObject;

// Makes the label as a child named `name` of the hint picture `hint`, which is drawn at half
// scale in its cell's middle; the direction is a child of the label (removing the label
// removes both).
GameObject* MakeHintOrderLabel(Engine& engine, GameObject* hint, const char* name, int order,
                               const std::string& direction);

}  // namespace gg
