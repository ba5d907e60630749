// The outcome of the analytics service's start-up check: whether it can run, or why not.
#pragma once
#include <optional>
#include <string_view>

namespace gg {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

// The enumerator's name ("Available", "UnavailableOther", ...).
const char* DependencyStatusName(DependencyStatus status);
// The status of that name, or none.
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

}  // namespace gg
