// The music: each piece 32 bars or more in its sections, its first note at its first frame, the same
// samples streamed a stretch at a time as rendered whole, and a play started anywhere hearing the notes
// that sound there.
#include "game/presentation/MusicPiece.hpp"
#include "game/presentation/SoundBank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using game::MusicPiece;

double rms(const std::vector<int16_t>& s, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count && i < s.size(); ++i) sum += double(s[i]) * double(s[i]);
    return std::sqrt(sum / double(std::max<size_t>(1, count)));
}

TEST(MusicPieceTest, EachPieceHasThirtyTwoBarsInSectionsAndStartsOnItsFirstFrame) {
    for (const char* name : {"menuMusic", "gamePlayMusic", "gamePlayMusicSteelYard", "gamePlayMusicIronPit"}) {
        SCOPED_TRACE(name);
        auto clip = game::SoundBank::clip(name);
        ASSERT_TRUE(clip->isStreamed());
        EXPECT_TRUE(game::SoundBank::isLoop(name));
        auto whole = game::SoundBank::synthesize(name);
        const size_t rate = size_t(whole->sampleRate);
        EXPECT_EQ(whole->samples.size(), clip->frames());
        // At most 136 bpm: 32 bars last at least 56 s, where the old loops lasted 7.5 and 10.7.
        EXPECT_GT(clip->length(), 56.0f);
        // Every section sounds, and the break is the quietest stretch after the intro.
        const size_t bar = clip->frames() / 32;
        double quietest = 1e9, breakLevel = 0.0;
        for (size_t b = 4; b < 32; b += 4) {
            double level = rms(whole->samples, b * bar, 4 * bar);
            EXPECT_GT(level, 300.0) << "bars " << b + 1 << "-" << b + 4;
            quietest = std::min(quietest, level);
            if (b == 20) breakLevel = level;
        }
        EXPECT_EQ(breakLevel, quietest) << "the break (bars 21-24) is where the piece draws breath";
        // The first note at the first frame: something within the first 20 ms.
        int first = 0;
        for (size_t i = 0; i < rate / 50; ++i) first = std::max(first, std::abs(int(whole->samples[i])));
        EXPECT_GT(first, 30);
    }
}

TEST(MusicPieceTest, StreamedAStretchAtATimeItIsTheWholePieceAndAPlayCanStartAnywhere) {
    MusicPiece p(120.0f, 8000, 5);
    p.section("intro", 2);
    p.section("theme", 2);
    for (int i = 0; i < 16; ++i) {
        game::Synth::Note n;
        n.start = 0.5f * float(i);
        n.length = 0.9f; // each overlaps the next, the last runs over the end
        n.freq = 200.0f + 20.0f * float(i);
        n.amp = 0.2f;
        n.decay = 1.0f;
        p.add(n);
    }
    p.normalizeOn("theme", 0.5f);
    ASSERT_EQ(p.bars(), 4);
    const auto whole = p.renderAll();
    ASSERT_EQ(whole.size(), 8u * 8000u);
    int loudest = 0;
    for (size_t i = 4 * 8000; i < 8 * 8000; ++i) loudest = std::max(loudest, std::abs(int(whole[i])));
    EXPECT_NEAR(loudest, 16384, 2) << "the theme peaks where it was told";

    MusicPiece again = p;
    std::vector<int16_t> streamed(whole.size() + 8000);
    for (size_t at = 0; at < streamed.size(); at += 133)
        again.render(at, std::span<int16_t>(streamed.data() + at, std::min<size_t>(133, streamed.size() - at)));
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), streamed.begin())) << "the same samples, a stretch at a time";
    // Round the loop the last note's tail sounds over the top: the second round's start is the first's
    // with the tail added.
    std::vector<int16_t> tail(800);
    for (size_t i = 0; i < tail.size(); ++i) tail[i] = int16_t(streamed[whole.size() + i] - whole[i]);
    EXPECT_GT(rms(tail, 0, tail.size()), 1000.0);

    // A play from the middle of a note hears it as a play from the top would there.
    std::vector<int16_t> middle(4000);
    again.render(3 * 8000 + 1234, middle);
    for (size_t i = 0; i < middle.size(); ++i) ASSERT_EQ(middle[i], whole[3 * 8000 + 1234 + i]) << i;
}

} // namespace
