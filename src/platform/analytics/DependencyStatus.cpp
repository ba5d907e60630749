// Names of the dependency check's outcomes.
#include "platform/analytics/DependencyStatus.h"

namespace gg {

namespace {
// Converts dependency statuses to their names and back. The switch is the one source of spellings:
// ParseDependencyStatus walks kAll and compares each status's name, so a status left out of kAll
// could still have a name but could not be parsed.
constexpr DependencyStatus kAll[] = {
    DependencyStatus::Available,           DependencyStatus::UnavailableDisabled,
    DependencyStatus::UnavailableInvalid,  DependencyStatus::UnavailableMissing,
    DependencyStatus::UnavailablePermission, DependencyStatus::UnavailableUpdaterequired,
    DependencyStatus::UnavailableUpdating, DependencyStatus::UnavailableOther,
};
}

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
  // The match is exact, case included: "Available" is found, "available" gives none.
  for (DependencyStatus s : kAll)
    if (name == DependencyStatusName(s)) return s;
  return std::nullopt;
}

}  // namespace gg
