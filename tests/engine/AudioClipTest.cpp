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

// A stream's ring: its first half written when it is made, then kept half a ring ahead of where the
// mixer reads; a new play within what the ring holds goes on from there, one elsewhere starts over.
TEST(AudioClipTest, AStreamKeepsItsRingWrittenAheadOfWhereItIsHeard) {
    constexpr size_t kRing = 1000;
    std::vector<std::pair<uint64_t, size_t>> calls;
    auto clip = engine::AudioClip::streamed("s", 100, 50000, kRing, [&](uint64_t from, std::span<int16_t> out) {
        calls.push_back({from, out.size()});
        for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t((from + i) % 30000);
    });
    EXPECT_FALSE(clip->ready());
    EXPECT_FLOAT_EQ(clip->length(), 500.0f) << "the piece's length, not the ring's";
    clip->keepAhead(1, 0.0);
    EXPECT_TRUE(calls.empty()) << "nothing before it is made";
    clip->pcm();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (std::pair<uint64_t, size_t>{0, kRing / 2}));
    clip->keepAhead(1, 0.0);
    EXPECT_EQ(calls.size(), 1u) << "the play from the top finds its start in the ring";
    clip->heardAt(1, 300.0);
    clip->keepAhead(1, 0.0);
    EXPECT_EQ(calls.back(), (std::pair<uint64_t, size_t>{500, 300})) << "written on to half a ring past 300";
    // Heard 700 frames in: written on to 1200, round the ring's end.
    clip->heardAt(1, 700.0);
    clip->keepAhead(1, 0.0);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[2], (std::pair<uint64_t, size_t>{800, 200}));
    EXPECT_EQ(calls[3], (std::pair<uint64_t, size_t>{1000, 200}));
    EXPECT_EQ(clip->samples[150], int16_t(1150)) << "frame 1150 at index 150";
    EXPECT_EQ(clip->samples[699], int16_t(699)) << "what is being heard is left alone";
    clip->heardAt(7, 900.0);
    clip->keepAhead(1, 0.0);
    EXPECT_EQ(calls.back().first + calls.back().second, 1200u) << "another play's position is not this one's";
    // A new play back at the top, now out of the ring: it starts over there.
    clip->keepAhead(2, 0.0);
    EXPECT_EQ(calls.back(), (std::pair<uint64_t, size_t>{0, kRing / 2}));
    EXPECT_EQ(clip->samples[10], int16_t(10));
}

} // namespace
