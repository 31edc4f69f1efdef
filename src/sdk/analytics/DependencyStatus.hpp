#pragma once
#include <string>

namespace sdk::analytics {

// The analytics service's answer to its dependency check.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdateRequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};

const char* toString(DependencyStatus status);
DependencyStatus dependencyStatusFromName(const std::string& name);

} // namespace sdk::analytics
