#include "engine/platform/QualitySettings.hpp"
#include "engine/platform/RenderScaleGovernor.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::RenderScaleGovernor;

namespace {

constexpr double kFrame = 1000.0 / 60.0;

// A frame whose cost is `fixedMs` plus `perPixelMs` at full size, scaled by the picture's pixels.
double workAt(float scale, double fixedMs, double perPixelMs) { return fixedMs + perPixelMs * double(scale * scale); }

// Plays `frames` frames of that cost and returns every scale it took.
std::vector<float> play(RenderScaleGovernor& g, int frames, double fixedMs, double perPixelMs) {
    std::vector<float> scales;
    for (int i = 0; i < frames; ++i) scales.push_back(g.addFrame(workAt(g.scale(), fixedMs, perPixelMs), kFrame));
    return scales;
}

int changes(const std::vector<float>& scales) {
    int n = 0;
    for (size_t i = 1; i < scales.size(); ++i) n += scales[i] != scales[i - 1];
    return n;
}

TEST(RenderScaleGovernorTest, SettlesOnAScaleThatFitsTheFrameAndHoldsIt) {
    // Full size would take 30 ms, three quarters 18.5: the governor goes down to a scale that fits.
    RenderScaleGovernor g(1.0f);
    play(g, 600, 2.0, 28.0);
    EXPECT_LT(workAt(g.scale(), 2.0, 28.0), kFrame);
    EXPECT_GE(g.scale(), 0.6f);
    // Ten seconds more on the same load: not one change.
    EXPECT_EQ(changes(play(g, 600, 2.0, 28.0)), 0);
}

TEST(RenderScaleGovernorTest, StaysWithinItsRangeAtBothEnds) {
    RenderScaleGovernor slow(0.75f);
    play(slow, 600, 40.0, 40.0);
    EXPECT_FLOAT_EQ(slow.scale(), RenderScaleGovernor::kMin);
    RenderScaleGovernor fast(0.75f);
    play(fast, 2000, 1.0, 4.0);
    EXPECT_FLOAT_EQ(fast.scale(), RenderScaleGovernor::kMax);
    // Start values off the range are brought into it.
    EXPECT_FLOAT_EQ(RenderScaleGovernor(0.1f).scale(), RenderScaleGovernor::kMin);
    EXPECT_FLOAT_EQ(RenderScaleGovernor(3.0f).scale(), RenderScaleGovernor::kMax);
}

TEST(RenderScaleGovernorTest, ALoadBetweenTwoScalesNeverFlickers) {
    // Each frame's cost jitters by 15 % either way around a load that fits 0.8 and not 0.85 by much.
    RenderScaleGovernor g(1.0f);
    std::vector<float> scales;
    for (int i = 0; i < 3600; ++i) {
        double jitter = 1.0 + 0.15 * std::sin(double(i) * 1.7);
        scales.push_back(g.addFrame(workAt(g.scale(), 2.0, 21.0) * jitter, kFrame));
    }
    // A minute: down once or twice on the way, then it holds.
    EXPECT_LE(changes(scales), 3);
    EXPECT_EQ(changes(std::vector<float>(scales.begin() + 600, scales.end())), 0);
}

TEST(RenderScaleGovernorTest, ComesBackUpWhenTheLoadGoesAndNotBeforeItHasBeenCalmAWhile) {
    RenderScaleGovernor g(1.0f);
    play(g, 300, 2.0, 40.0);
    const float low = g.scale();
    ASSERT_LT(low, 0.8f);
    // The load goes: the first step up waits for a calm stretch, then it climbs to full size.
    auto scales = play(g, 60, 1.0, 6.0);
    EXPECT_FLOAT_EQ(scales.back(), low);
    play(g, 3000, 1.0, 6.0);
    EXPECT_FLOAT_EQ(g.scale(), RenderScaleGovernor::kMax);
}

TEST(RenderScaleGovernorTest, AScaleThatOverranJustAfterAStepUpIsNotTriedAgainSoon) {
    // A frame that costs more at a larger scale than its pixels say: 0.9 fits by the pixel count
    // guess, but overruns once there.
    RenderScaleGovernor g(0.85f);
    auto cost = [](float s) { return s > 0.87f ? 20.0 : 9.0; };
    int tries = 0;
    float last = g.scale();
    for (int i = 0; i < 1500; ++i) {
        float s = g.addFrame(cost(g.scale()), kFrame);
        tries += s > 0.87f && last <= 0.87f;
        last = s;
    }
    // Tried once in twenty-five seconds, and back under it at the end.
    EXPECT_EQ(tries, 1);
    EXPECT_LE(g.scale(), 0.85f);
    EXPECT_GE(g.scale(), 0.75f);
}

TEST(RenderScaleGovernorTest, OnByDefaultOnASoftwareRasteriserOnlyAndThePlayersChoiceWins) {
    engine::QualitySettings::reset();
    engine::QualitySettings::setSoftwareRenderer(false);
    EXPECT_FALSE(engine::QualitySettings::adaptiveScale());
    engine::QualitySettings::setSoftwareRenderer(true);
    EXPECT_TRUE(engine::QualitySettings::adaptiveScale());
    engine::QualitySettings::setAdaptiveScale(0);
    EXPECT_FALSE(engine::QualitySettings::adaptiveScale());
    engine::QualitySettings::setSoftwareRenderer(false);
    engine::QualitySettings::setAdaptiveScale(1);
    EXPECT_TRUE(engine::QualitySettings::adaptiveScale());
    engine::QualitySettings::reset();
    EXPECT_FALSE(engine::QualitySettings::adaptiveScale());
}

} // namespace
