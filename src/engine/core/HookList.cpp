#include "engine/core/HookList.hpp"

#include "engine/core/Component.hpp"

#include <algorithm>

namespace engine {

void HookList::add(Component* c) {
    const uint64_t order = c->order();
    // Nearly every join is a new component, which comes last.
    if (entries_.empty() || entries_.back().order < order) {
        entries_.push_back({order, c});
        return;
    }
    auto at = std::lower_bound(entries_.begin(), entries_.end(), order,
                               [](const Entry& e, uint64_t o) { return e.order < o; });
    if (at != entries_.end() && at->component == c) return;
    const size_t index = size_t(at - entries_.begin());
    entries_.insert(at, {order, c});
    // One placed before the walk's position would otherwise make it visit the current member twice.
    if (walking_ && index <= cursor_) ++cursor_;
}

void HookList::remove(Component* c) {
    if (walking_) {
        leaving_.push_back(c);
        return;
    }
    std::erase_if(entries_, [c](const Entry& e) { return e.component == c; });
}

void HookList::clear() {
    entries_.clear();
    leaving_.clear();
}

HookList::WalkScope::~WalkScope() {
    list.walking_ = false;
    if (list.leaving_.empty()) return;
    std::vector<Component*> leaving;
    leaving.swap(list.leaving_);
    for (Component* c : leaving) list.remove(c);
}

} // namespace engine
