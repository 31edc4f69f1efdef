#include "engine/platform/EventSink.hpp"

#include <map>

namespace engine {
namespace {
struct Record {
    std::vector<EventSink::Event> kept;
    std::map<std::string, int, std::less<>> counts;
};
Record& record() {
    static Record r;
    return r;
}
} // namespace

void EventSink::record(std::string name, std::string parameterName, std::string parameterValue) {
    auto& r = engine::record();
    ++r.counts[name];
    // Half the list goes at once, so dropping old events costs nothing per event on average.
    if (r.kept.size() >= kKeptEvents) r.kept.erase(r.kept.begin(), r.kept.begin() + kKeptEvents / 2);
    r.kept.push_back({std::move(name), std::move(parameterName), std::move(parameterValue)});
}
const std::vector<EventSink::Event>& EventSink::events() { return engine::record().kept; }
int EventSink::count(std::string_view name) {
    auto& counts = engine::record().counts;
    auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
}
void EventSink::clear() { engine::record() = Record{}; }

} // namespace engine
