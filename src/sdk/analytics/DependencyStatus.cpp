/*
 * Maps dependency states to their names and back. The reverse lookup compares against toString, so
 * the spelling lives in one place.
 */
#include "sdk/analytics/DependencyStatus.hpp"

namespace sdk::analytics {

const char* toString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "UnavailableOther";
}

DependencyStatus dependencyStatusFromName(const std::string& name) {
    // The bound is the last enumerator's value; a state added after it needs a higher bound, or
    // its name reads as UnavailableOther.
    for (int i = 0; i <= 7; ++i) {
        auto s = static_cast<DependencyStatus>(i);
        if (name == toString(s)) return s;
    }
    return DependencyStatus::UnavailableOther;
}

} // namespace sdk::analytics
