// Lazy clips: known length at once, samples made once, on whichever thread asks first.
#include "engine/audio/AudioClip.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(AudioClipTest, ALazyClipHasItsLengthAtOnceAndItsSamplesWhenAsked) {
    int renders = 0;
    auto clip = engine::AudioClip::lazy("beep", 1000, 500, [&] {
        ++renders;
        return std::vector<float>(500, 0.5f);
    });
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FALSE(clip->ready());
    EXPECT_TRUE(clip->samples.empty());
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(clip->pcm().size(), 500u);
    EXPECT_EQ(clip->pcm()[499], 0.5f);
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(renders, 1);
}

TEST(AudioClipTest, ARenderOfTheWrongLengthIsCutOrPaddedToThePromisedOne) {
    for (size_t made : {size_t(10), size_t(900)}) {
        auto clip = engine::AudioClip::lazy("odd", 1000, 400, [made] { return std::vector<float>(made, 1.0f); });
        EXPECT_EQ(clip->pcm().size(), 400u) << made;
        EXPECT_FLOAT_EQ(clip->length(), 0.4f);
    }
}

TEST(AudioClipTest, TwoThreadsAskingAtOnceShareOneRender) {
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> renders{0};
        auto clip = engine::AudioClip::lazy("race", 44100, 4410, [&] {
            ++renders;
            return std::vector<float>(4410, 0.25f);
        });
        const std::vector<float>* seen = nullptr;
        std::thread other([&] { seen = &clip->pcm(); });
        const std::vector<float>& mine = clip->pcm();
        other.join();
        EXPECT_EQ(renders.load(), 1);
        EXPECT_EQ(seen, &mine);
        EXPECT_EQ(mine.size(), 4410u);
    }
}

TEST(AudioClipTest, AMadeClipIsReadyWithItsOwnSamples) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(22, 0.1f);
    clip->sampleRate = 11;
    EXPECT_TRUE(clip->ready());
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    EXPECT_EQ(&clip->pcm(), &clip->samples);
}

} // namespace
