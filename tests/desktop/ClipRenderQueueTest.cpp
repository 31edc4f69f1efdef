// The worker that makes lazy clips for the sound device.
#include "engine/backend/desktop/ClipRenderQueue.hpp"

#include <gtest/gtest.h>

#include <atomic>

namespace {

engine::AudioClipPtr counted(std::atomic<int>& renders, size_t frames) {
    return engine::AudioClip::lazy("clip", 44100, frames, [&renders, frames] {
        ++renders;
        return std::vector<int16_t>(frames, engine::AudioClip::toPcm(0.3f));
    });
}

TEST(ClipRenderQueueTest, QueuedClipsAreMadeOnceWhoeverGetsThereFirst) {
    std::atomic<int> renders{0};
    std::vector<engine::AudioClipPtr> clips;
    for (int i = 0; i < 8; ++i) clips.push_back(counted(renders, 2000 + size_t(i)));
    engine::ClipRenderQueue queue;
    for (size_t i = 0; i < clips.size(); ++i) queue.request(clips[i], i % 2 == 0);
    queue.request(clips[3], true); // asked again, now urgently: still one render
    // The main thread may need one before the worker reaches it: it makes it itself, once.
    EXPECT_EQ(clips.back()->pcm().size(), 2007u);
    for (auto& c : clips) c->pcm();
    queue.stop();
    EXPECT_EQ(renders.load(), 8);
    for (auto& c : clips) EXPECT_TRUE(c->ready());
}

TEST(ClipRenderQueueTest, StoppingDropsWhatIsLeftAndMadeClipsAreNotQueued) {
    std::atomic<int> renders{0};
    auto made = counted(renders, 10);
    made->pcm();
    engine::ClipRenderQueue queue;
    queue.request(made, true);
    queue.request(nullptr, true);
    queue.stop();
    EXPECT_EQ(renders.load(), 1);
    // A stopped queue can be used again.
    auto later = counted(renders, 20);
    queue.request(later, true);
    later->pcm();
    queue.stop();
    EXPECT_EQ(renders.load(), 2);
}

} // namespace
