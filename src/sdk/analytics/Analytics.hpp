#pragma once
#include "sdk/analytics/DependencyStatus.hpp"

#include <functional>
#include <string>

namespace sdk::analytics {

// The analytics service: a dependency check, and events by name with at most one text parameter. Each
// event is appended as one JSON line to analytics.jsonl in the data folder and recorded in the engine's
// in-memory event sink that scripts read.
class Analytics {
public:
    // The answer is delivered through the main thread's post queue (next frame). The service needs a
    // writable data folder when one is set; the services profile can make it report any status.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    // Empty when no data folder is set (tests): events then go to the sink only.
    static std::string eventsPath();
};

} // namespace sdk::analytics
