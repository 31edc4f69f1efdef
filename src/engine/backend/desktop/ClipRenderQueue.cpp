/*
 * Renders lazy clips on one background thread, so that whoever requests a clip does not wait for
 * it. request() queues a clip and starts the thread when there is none; run() takes clips from the
 * front until stop() clears the queue and joins the thread.
 */
#include "engine/backend/desktop/ClipRenderQueue.hpp"

#include <algorithm>

namespace engine {

void ClipRenderQueue::request(const AudioClipPtr& clip, bool urgent) {
    if (!clip || clip->ready()) return;
    std::lock_guard<std::mutex> hold(lock_);
    if (stopping_) return;
    auto queued = std::find(queue_.begin(), queue_.end(), clip);
    if (queued != queue_.end()) {
        if (!urgent || queued == queue_.begin()) return;
        queue_.erase(queued);
    }
    if (urgent)
        queue_.push_front(clip);
    else
        queue_.push_back(clip);
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    wake_.notify_one();
}

void ClipRenderQueue::run() {
    for (;;) {
        AudioClipPtr next;
        {
            std::unique_lock<std::mutex> hold(lock_);
            wake_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            next = std::move(queue_.front());
            queue_.pop_front();
        }
        // Rendered outside the lock, so that new requests are not blocked while a long clip is
        // made.
        next->pcm();
    }
}

void ClipRenderQueue::stop() {
    {
        std::lock_guard<std::mutex> hold(lock_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::mutex> hold(lock_);
    // Lets a later request start a fresh worker.
    stopping_ = false;
}

} // namespace engine
