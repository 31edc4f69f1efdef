#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The in-memory record of analytics events sent so far, read by scripts and tests: the last
// kKeptEvents events in full, and a count of every event by name since the last clear, so a long run
// holds a bounded list while counts stay exact. One for the program, like the analytics file it mirrors.
class EventSink {
public:
    static constexpr size_t kKeptEvents = 4096;
    struct Event {
        std::string name;
        std::string parameterName;
        std::string parameterValue;
    };
    static void record(std::string name, std::string parameterName = {}, std::string parameterValue = {});
    static const std::vector<Event>& events();
    static int count(std::string_view name);
    static void clear();
};

} // namespace engine
