/*
 * Appends events to one process-wide list in call order, and counts them by scanning for an exact
 * name.
 */
#include "engine/platform/EventSink.hpp"

namespace engine {
namespace {
std::vector<EventSink::Event>& list() {
    // Built on first use, so recording works even during another file's static initialisation.
    static std::vector<EventSink::Event> l;
    return l;
}
} // namespace

void EventSink::record(std::string name, std::string parameterName, std::string parameterValue) {
    list().push_back({std::move(name), std::move(parameterName), std::move(parameterValue)});
}
const std::vector<EventSink::Event>& EventSink::events() { return list(); }
int EventSink::count(std::string_view name) {
    int n = 0;
    for (auto& e : list())
        if (e.name == name) ++n;
    return n;
}
void EventSink::clear() { list().clear(); }

} // namespace engine
