#include "engine/core/Clock.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Clock;
using TP = Clock::time_point;

struct ClockTest : ::testing::Test {
    void TearDown() override { Clock::reset(); }
};

TEST_F(ClockTest, AClockMovedPastWhatItHoldsStaysAtItsEnds) {
    constexpr int64_t kNow = 1'700'000'000;
    struct Case {
        std::vector<double> moves;
        TP expected;
    };
    const TP base{std::chrono::seconds(kNow)};
    const Case cases[] = {
        {{3600.0}, base + std::chrono::hours(1)},
        {{-86400.0 * 365}, base - std::chrono::hours(24 * 365)},
        {{1e12}, TP::max()},
        {{-1e12}, TP::min()},
        {{1e300, 1e300}, TP::max()}, // no overflow to infinity
        // The offset itself stops at 1e300 s, so one step back from there brings the clock home.
        {{1e300, 1e300, -1e300}, base},
        {{-1e300, -1e300, 1e299}, TP::min()},
        {{1e12, -1e12}, base},
        {{7.6e9}, TP::max()}, // the clock ends in 2262: 1.7e9 + 7.6e9 s is past it
    };
    for (const auto& c : cases) {
        Clock::reset();
        Clock::freezeAt(kNow);
        for (double m : c.moves) Clock::advance(m);
        EXPECT_EQ(Clock::now(), c.expected) << c.moves.size() << " moves, first " << c.moves[0];
        (void)Clock::unixSeconds(); // and in whole seconds too, without overflow
    }
}

TEST_F(ClockTest, DifferencesOfFarApartInstantsDoNotWrap) {
    EXPECT_EQ(Clock::between(TP::min(), TP::max()), TP::duration::max());
    EXPECT_EQ(Clock::between(TP::max(), TP::min()), TP::duration::min());
    EXPECT_EQ(Clock::between(TP{std::chrono::seconds(10)}, TP{std::chrono::seconds(70)}), std::chrono::minutes(1));
    EXPECT_GT(Clock::secondsBetween(TP::min(), TP::max()), 1.8e10);
    EXPECT_DOUBLE_EQ(Clock::secondsBetween(TP{std::chrono::seconds(70)}, TP{std::chrono::seconds(10)}), -60.0);
}

} // namespace
