#pragma once
#include "sdk/analytics/DependencyStatus.hpp"

#include <cstddef>
#include <functional>
#include <string>

namespace sdk::analytics {

// The analytics service: a dependency check, and events by name with at most one text parameter. Each
// event is appended as one JSON line to analytics.jsonl in the data folder (with the time, the run's
// id, a sequence number within the run, the game's version and the logger that sent it) and recorded
// in the engine's in-memory event sink that scripts read. The file is opened once per run; at 8 MiB it
// moves to analytics.1.jsonl (replacing the one before) and a new file starts. One for the program: one
// journal file per data folder, which the lock keeps to one copy of the game.
class Analytics {
public:
    static constexpr size_t kRotateBytes = size_t(8) << 20;

    // The answer is delivered through the main thread's post queue (next frame). The service needs a
    // writable data folder when one is set; the services profile can make it report any status.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // `logger` names the sender ("CSKestrel" for the services layer, "QxAnalytics" for the game's).
    static void LogEvent(const char* logger, const std::string& name);
    static void LogEvent(const char* logger, const std::string& name, const std::string& parameterName,
                         const std::string& parameterValue);
    // Empty when no data folder is set (tests): events then go to the sink only.
    static std::string eventsPath();
    static std::string previousEventsPath();
    static const std::string& runId();
    // Tests rotate at a smaller size.
    static void setRotateBytes(size_t bytes);
};

} // namespace sdk::analytics
