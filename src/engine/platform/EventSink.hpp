#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The in-memory record of analytics events sent so far, read by scripts and tests.
class EventSink {
public:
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
