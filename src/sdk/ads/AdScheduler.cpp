/*
 * Runs queued callbacks from a frame hook on a clock of its own. after() stores a task with its
 * due time, and tick advances the clock and runs what is due, earliest first.
 */
#include "sdk/ads/AdScheduler.hpp"

#include "engine/Runtime.hpp"
#include "engine/core/StaticReset.hpp"

#include <algorithm>
#include <vector>

namespace sdk::ads {
namespace {
struct Task {
    double due;
    long order;
    std::function<void()> fn;
};
struct State {
    std::vector<Task> tasks;
    double now = 0.0;
    long order = 0;
    int hook = 0;
};
State& st() {
    static State s;
    return s;
}

void tick(float realDelta) {
    auto& s = st();
    s.now += realDelta;
    // Only what is due now; anything queued while these run waits for a later frame.
    std::vector<Task> due;
    for (auto it = s.tasks.begin(); it != s.tasks.end();) {
        // The small margin lets a task run on time when summed frame deltas fall just short
        // through rounding.
        if (it->due <= s.now + 1e-9) {
            due.push_back(std::move(*it));
            it = s.tasks.erase(it);
        } else {
            ++it;
        }
    }
    // Tasks due at the same moment run in the order they were queued.
    std::sort(due.begin(), due.end(), [](const Task& a, const Task& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (auto& t : due) t.fn();
}

engine::ResetHook resetHook([] {
    // The runtime has dropped its hooks already.
    st() = State{};
});
} // namespace

void AdScheduler::after(double seconds, std::function<void()> fn) {
    auto& s = st();
    // The hook is added with the first task, so the clock stands still until then; a reset zeroes
    // it and the next call adds it again.
    if (s.hook == 0) s.hook = engine::Runtime::addFrameHook(tick);
    s.tasks.push_back({s.now + std::max(0.0, seconds), s.order++, std::move(fn)});
}

double AdScheduler::now() { return st().now; }
size_t AdScheduler::pending() { return st().tasks.size(); }
void AdScheduler::clear() { st().tasks.clear(); }

} // namespace sdk::ads
