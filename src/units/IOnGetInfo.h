// Parts of a unit that set themselves up from its data when the unit receives it (hit points,
// skill directions, the animated model).
#pragma once
#include <memory>

#include "units/UnitInfo.h"

namespace gg {

// Unit data is shared, read-only, by every unit made from it.
using UnitInfoPtr = std::shared_ptr<const UnitInfo>;

class IOnGetInfo {
 public:
  virtual ~IOnGetInfo() = default;
  virtual void OnGetInfo(const UnitInfoPtr& heroInfo) = 0;
};

}  // namespace gg
