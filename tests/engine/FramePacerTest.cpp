#include "engine/platform/FramePacer.hpp"

#include <gtest/gtest.h>

namespace {

using engine::FramePacer;
using namespace std::chrono_literals;

// Each frame is due one period after the one before; a loop that fell more than a frame behind
// counts afresh from now instead of catching up in a burst, and so does the first frame.
TEST(FramePacer, EachFrameIsDueAPeriodAfterTheLastUnlessTheLoopFellBehind) {
    const FramePacer::Clock::time_point t0 = FramePacer::Clock::time_point{} + 1000s;
    const auto period = std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    struct Case {
        const char* what;
        FramePacer::Clock::time_point due, now, expected;
    };
    const Case cases[] = {
        {"the first frame", {}, t0, t0 + period},
        {"on time", t0, t0, t0 + period},
        {"early (the pacer slept to its due time)", t0, t0 - 5ms, t0 + period},
        {"late by less than a frame", t0, t0 + 10ms, t0 + period},
        {"late by more than a frame", t0, t0 + 50ms, t0 + 50ms + period},
    };
    for (const auto& c : cases) EXPECT_EQ(FramePacer::nextDue(c.due, c.now, 60.0).time_since_epoch().count(),
                                          c.expected.time_since_epoch().count()) << c.what;
}

} // namespace
