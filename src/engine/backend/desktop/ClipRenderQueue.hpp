#pragma once
#include "engine/audio/AudioClip.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace engine {

// Renders lazy clips on one worker thread, so synthesizing a clip never holds up a frame. A clip about
// to be heard goes to the front of the queue, one that might be heard later to the back.
class ClipRenderQueue {
public:
    ClipRenderQueue() = default;
    ClipRenderQueue(const ClipRenderQueue&) = delete;
    ClipRenderQueue& operator=(const ClipRenderQueue&) = delete;
    ~ClipRenderQueue() { stop(); }

    // Nothing happens for a clip that is ready or already queued.
    void request(const AudioClipPtr& clip, bool urgent);
    // Finishes the clip being rendered, drops the rest and joins the worker.
    void stop();

private:
    void run();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<AudioClipPtr> queue_;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace engine
