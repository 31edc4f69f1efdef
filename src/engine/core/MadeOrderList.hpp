#pragma once
#include <algorithm>
#include <vector>

namespace engine {

// The next number in the order components were made, shared by every MadeOrderList member.
long nextMadeOrder();

// The members of a kind that a system walks each frame (what the window draws, the buttons on show):
// each takes a number from nextMadeOrder() when made (its `renderOrder`), joins on onEnable and leaves
// on onDisable, so a frame never searches the object graph. The list stays in made order whatever was
// hidden and shown since, so the draw order of equally placed things stays put.
template <class T> class MadeOrderList {
public:
    const std::vector<T*>& members() const { return list_; }
    void join(T* t) {
        auto it = place(t);
        if (it == list_.end() || *it != t) list_.insert(it, t);
    }
    void leave(T* t) {
        auto it = place(t);
        if (it != list_.end() && *it == t) list_.erase(it);
    }

private:
    typename std::vector<T*>::iterator place(T* t) {
        return std::lower_bound(list_.begin(), list_.end(), t, [](const T* a, const T* b) { return a->renderOrder < b->renderOrder; });
    }
    std::vector<T*> list_;
};

} // namespace engine
