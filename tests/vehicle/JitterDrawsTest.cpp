// The jitter's draws made four runs at once against the same generator drawn one after the other.
#include "vehicle/JitterDraws.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace vehicle::testing {
namespace {

TEST(JitterDrawsTest, BlocksAreTheSerialStreamInOrder) {
    constexpr size_t kBlocks = 5, kPairs = JitterDraws::kBlock / 2;
    for (uint64_t seed : {uint64_t(0), uint64_t(42), uint64_t(0x9e3779b97f4a7c15ull), ~uint64_t(0)}) {
        SCOPED_TRACE(seed);
        JitterDraws draws(seed);
        // The serial state starts odd: seed 0 gives 1 and 42 gives 43. It lives outside the block
        // loop, as each block must go on where the last one ended.
        uint64_t state = seed | 1u;
        for (size_t block = 0; block < kBlocks; ++block) {
            float first[kPairs], second[kPairs];
            draws.next(first, second);
            // The serial stream fills one run whole before the next, so the run is the outer loop.
            for (size_t run = 0; run < JitterDraws::kRuns; ++run)
                for (size_t c = 0; c < JitterDraws::kPerRun / 2; ++c) {
                    state = JitterDraws::step(state);
                    const float u = JitterDraws::symmetric(state);
                    state = JitterDraws::step(state);
                    const float v = JitterDraws::symmetric(state);
                    // Pairs of the runs lie interleaved: with four runs, pair 2 of run 1 is at 2 *
                    // 4 + 1 = 9.
                    const size_t at = c * JitterDraws::kRuns + run;
                    ASSERT_EQ(0, std::memcmp(&u, &first[at], sizeof u)) << "block " << block << " run " << run << " pair " << c;
                    ASSERT_EQ(0, std::memcmp(&v, &second[at], sizeof v)) << "block " << block << " run " << run << " pair " << c;
                }
        }
    }
}

} // namespace
} // namespace vehicle::testing
