#include "game/presentation/SoundBank.hpp"
#include "game/presentation/Synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using game::Synth;

// Times are in seconds. The range is cut at the end of the buffer, and an empty range gives 0.
float peakBetween(const Synth::Buffer& s, int rate, float from, float to) {
    float m = 0.0f;
    for (size_t i = size_t(from * rate); i < size_t(to * rate) && i < s.size(); ++i) m = std::max(m, std::abs(s[i]));
    return m;
}
// The same measure for 16-bit clips, scaled to floats first so that limits such as 1.0 mean full
// scale.
float peakBetween(const std::vector<int16_t>& s, int rate, float from, float to) {
    float m = 0.0f;
    for (size_t i = size_t(from * rate); i < size_t(to * rate) && i < s.size(); ++i)
        m = std::max(m, std::abs(engine::AudioClip::toFloat(s[i])));
    return m;
}

TEST(SynthTest, ALoopWrapsANoteRunningPastTheEndRoundToTheStart) {
    for (bool loop : {false, true}) {
        Synth s(1.0f, loop);
        // From 0.9 s for 0.3 s, the note ends 0.2 s past the one-second buffer. A loop carries
        // that tail to 0..0.2 s, where the second window looks; without a loop the start stays
        // quiet.
        Synth::Note n;
        n.start = 0.9f;
        n.length = 0.3f;
        n.release = 0.0f;
        s.add(n);
        EXPECT_GT(peakBetween(s.samples(), s.sampleRate(), 0.92f, 0.99f), 0.4f);
        EXPECT_EQ(peakBetween(s.samples(), s.sampleRate(), 0.02f, 0.15f) > 0.4f, loop) << loop;
    }
}

TEST(SynthTest, NormalizeSetsThePeak) {
    Synth s(0.2f);
    Synth::Note n;
    // Far above full scale, so normalize has to bring the level down to 0.5.
    n.amp = 3.0f;
    n.length = 0.2f;
    s.add(n);
    s.normalize(0.5f);
    EXPECT_NEAR(peakBetween(s.samples(), s.sampleRate(), 0, 0.2f), 0.5f, 1e-4f);
}

TEST(SoundBankTest, EveryClipIsAudibleWithinFullScaleAndShared) {
    for (const auto& name : game::SoundBank::names()) {
        SCOPED_TRACE(name);
        auto c = game::SoundBank::clip(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, name);
        EXPECT_GT(c->length(), 0.03f);
        float peak = peakBetween(c->pcm(), c->sampleRate, 0, c->length());
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
        EXPECT_EQ(game::SoundBank::clip(name), c) << "synthesized once";
    }
    EXPECT_EQ(game::SoundBank::clip("NoSuchSound"), nullptr);
}

// The bank hands out clips that know their length from a dry run of the recipe; the samples come when
// something asks for them, and are exactly what the recipe makes.
TEST(SoundBankTest, ClipsKnowTheirLengthBeforeTheyAreMadeAndAreMadeOnce) {
    for (const auto& name : game::SoundBank::names()) {
        SCOPED_TRACE(name);
        auto c = game::SoundBank::clip(name);
        auto made = game::SoundBank::synthesize(name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(c->frames(), made->samples.size()) << "the dry run gives the real length";
        const auto& pcm = c->pcm();
        EXPECT_TRUE(c->ready());
        if (c->isStreamed()) {
            // Music: its ring, the first half written with the piece's top.
            ASSERT_LT(pcm.size(), made->samples.size() / 4);
            const size_t half = pcm.size() / 2;
            EXPECT_TRUE(std::equal(pcm.begin(), pcm.begin() + long(half), made->samples.begin()));
        } else {
            EXPECT_EQ(pcm, made->samples);
        }
        EXPECT_EQ(&c->pcm(), &pcm) << "made once";
    }
}

TEST(SoundBankTest, MusicSitsBelowTheEffects) {
    auto peak = [](const char* n) {
        auto c = game::SoundBank::synthesize(n);
        return peakBetween(c->samples, c->sampleRate, 0, c->length());
    };
    for (const char* music : {"menuMusic", "gamePlayMusic", "gamePlayMusicSteelYard", "gamePlayMusicIronPit", "Crowd"})
        for (const char* fx : {"buttonClickSound", "coinsSound", "Crash"}) EXPECT_LT(peak(music), peak(fx)) << music << fx;
}

} // namespace
