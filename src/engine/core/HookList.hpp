#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// The components of a scene that take one hook, kept in scene order (each component's order number) so
// a phase walks only them and never copies the scene's list. A walk visits the members that joined
// before it began, in order, even when members join or leave meanwhile: joiners are placed without
// disturbing the walk, and leavers go once it ends.
class HookList {
public:
    // In scene order; a component already in is not added twice.
    void add(Component* c);
    // Leaves at once, or when the walk under way ends.
    void remove(Component* c);
    // Drops every member for which `drop(c)` holds; between walks only.
    template <class P> void removeIf(P&& drop) {
        std::erase_if(entries_, [&](const Entry& e) { return drop(e.component); });
    }
    void clear();
    size_t size() const { return entries_.size(); }

    // Calls f on each member whose order is below `before`, one walk at a time.
    template <class F> void walk(uint64_t before, F&& f) {
        WalkScope scope(*this);
        for (cursor_ = 0; cursor_ < entries_.size() && entries_[cursor_].order < before; ++cursor_)
            f(entries_[cursor_].component);
    }

private:
    struct Entry {
        uint64_t order;
        Component* component;
    };
    struct WalkScope {
        HookList& list;
        explicit WalkScope(HookList& l) : list(l) { list.walking_ = true; }
        ~WalkScope();
    };
    std::vector<Entry> entries_;
    std::vector<Component*> leaving_;
    size_t cursor_ = 0;
    bool walking_ = false;
};

} // namespace engine
