#pragma once
#include <cstddef>
#include <cstdint>

namespace vehicle {

// The dent jitter's generator: xorshift64 (13, 7, 17), each draw the top 24 bits of the state as a float
// in [-1, 1). One draw waits on the last, so a long stream is made as four runs at once: run r of a block
// holds draws r * kPerRun .. (r + 1) * kPerRun - 1 of it, started by jumping the state ahead.
class JitterDraws {
public:
    static constexpr size_t kRuns = 4, kPerRun = 32, kBlock = kRuns * kPerRun;

    explicit JitterDraws(uint64_t seed);
    static uint64_t step(uint64_t s) {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    static float symmetric(uint64_t s) { return float(s >> 40) * (2.0f / 16777216.0f) - 1.0f; }

    // The next kBlock draws as kBlock / 2 pairs: pair c of run r at [c * kRuns + r], its first draw in
    // `first`, its second in `second`.
    void next(float* first, float* second);

private:
    uint64_t run_[kRuns];
};

} // namespace vehicle
