// What the board draws on and around each cell, for the runner's layout report: the marks a
// cell carries (hearts, villager badges, preview counts, strike-order badges, warning marks,
// hint labels) and the units' models, each as the box it covers on screen. A mark that
// crosses into a neighbouring cell, or a model that reaches under a control, shows here.
//   marks  [{"kind":NAME,"cell":[C,R],"rect":R}]: NAME is the drawn object's name ("Heart",
//          "CitizenBadge", "Count", "OrderBadge", "WarnMark", "HintOrder", ...); the cell is
//          the one the mark belongs to (its unit's or tile's; a loose board mark's, the cell
//          under its centre)
//   units  [{"name":N,"cell":[C,R],"rect":R,"under":[CONTROL,...]}]: a unit's model and the
//          controls whose boxes it overlaps
// Boxes are [x, y, width, height] in screen pixels from the bottom-left.
#pragma once
#include <vector>

#include "frame/ScreenControls.h"
#include "platform/Trace.h"

namespace gg {

class Camera;
class Engine;
class GridManager;

struct CellMarksReport {
  Trace::Event marks = Trace::Event::array();
  Trace::Event units = Trace::Event::array();
};

CellMarksReport ReportCellMarks(Engine& engine, const GridManager& grid, const Camera& camera,
                                const std::vector<ScreenControl>& controls);

}  // namespace gg
