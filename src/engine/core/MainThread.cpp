/*
 * Holds callbacks in a mutex-guarded queue that other threads fill and drain empties, in the order
 * they were posted.
 */
#include "engine/core/MainThread.hpp"

#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex queueMutex;
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
} // namespace

void MainThread::post(std::function<void()> fn) {
    std::lock_guard lock(queueMutex);
    queue().push_back(std::move(fn));
}

void MainThread::drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(queueMutex);
        // Swapped out so callbacks run unlocked: one that posts would otherwise deadlock; its new
        // work waits for the next drain.
        work.swap(queue());
    }
    for (auto& fn : work) fn();
}

size_t MainThread::pending() {
    std::lock_guard lock(queueMutex);
    return queue().size();
}

void MainThread::clear() {
    std::lock_guard lock(queueMutex);
    queue().clear();
}

} // namespace engine
