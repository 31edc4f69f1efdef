// Lazy clips: known length at once, samples made once, on whichever thread asks first.
#include "engine/audio/AudioClip.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(AudioClipTest, ALazyClipHasItsLengthAtOnceAndItsSamplesWhenAsked) {
    int renders = 0;
    // The rate and the sample count are given up front, so the length is known without rendering:
    // 500 samples at 1000 Hz are 0.5 s.
    auto clip = engine::AudioClip::lazy("beep", 1000, 500, [&] {
        ++renders;
        return std::vector<int16_t>(500, 16384);
    });
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FALSE(clip->ready());
    EXPECT_TRUE(clip->samples.empty());
    EXPECT_EQ(renders, 0);
    // Reading samples directly renders nothing; the first pcm() call does, and the second reuses
    // its result.
    EXPECT_EQ(clip->pcm().size(), 500u);
    EXPECT_EQ(clip->pcm()[499], 16384);
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(renders, 1);
}

TEST(AudioClipTest, ARenderOfTheWrongLengthIsCutOrPaddedToThePromisedOne) {
    // One render is too short and one too long; both end up at 400 samples, or 0.4 s.
    for (size_t made : {size_t(10), size_t(900)}) {
        auto clip = engine::AudioClip::lazy("odd", 1000, 400, [made] { return std::vector<int16_t>(made, 32767); });
        EXPECT_EQ(clip->pcm().size(), 400u) << made;
        EXPECT_FLOAT_EQ(clip->length(), 0.4f);
    }
}

TEST(AudioClipTest, TwoThreadsAskingAtOnceShareOneRender) {
    // A single round might not make the two threads overlap, so the race is run twenty times.
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> renders{0};
        auto clip = engine::AudioClip::lazy("race", 44100, 4410, [&] {
            ++renders;
            return std::vector<int16_t>(4410, 8192);
        });
        const std::vector<int16_t>* seen = nullptr;
        std::thread other([&] { seen = &clip->pcm(); });
        const std::vector<int16_t>& mine = clip->pcm();
        // The join must come before seen is read, as the other thread writes it. Equal addresses
        // then prove one shared buffer, not two equal copies.
        other.join();
        EXPECT_EQ(renders.load(), 1);
        EXPECT_EQ(seen, &mine);
        EXPECT_EQ(mine.size(), 4410u);
    }
}

TEST(AudioClipTest, SamplesAreStoredIn16BitsClampedToFullScale) {
    struct Case {
        float in;
        int16_t stored;
    };
    // Full scale is 32767 on both sides, so -1 never becomes -32768. Values are rounded: 0.5 *
    // 32767 is 16383.5 and is stored as 16384.
    for (Case c : {Case{0.0f, 0}, Case{1.0f, 32767}, Case{-1.0f, -32767}, Case{0.5f, 16384}, Case{-0.25f, -8192},
                   Case{3.0f, 32767}, Case{-7.0f, -32767}}) {
        EXPECT_EQ(engine::AudioClip::toPcm(c.in), c.stored) << c.in;
        EXPECT_NEAR(engine::AudioClip::toFloat(c.stored), std::clamp(c.in, -1.0f, 1.0f), 1.0f / 32767.0f) << c.in;
    }
    EXPECT_EQ(engine::AudioClip::toPcm(std::vector<float>{0.5f, -2.0f}), (std::vector<int16_t>{16384, -32767}));
}

TEST(AudioClipTest, AMadeClipIsReadyWithItsOwnSamples) {
    // Without a render function, pcm() hands back the samples member itself; 22 samples at 11 Hz
    // last 2 s.
    auto clip = std::make_shared<engine::AudioClip>();
    clip->samples.assign(22, int16_t(3277));
    clip->sampleRate = 11;
    EXPECT_TRUE(clip->ready());
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    EXPECT_EQ(&clip->pcm(), &clip->samples);
}

} // namespace
