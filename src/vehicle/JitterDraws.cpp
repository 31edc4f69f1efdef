#include "vehicle/JitterDraws.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vehicle {

namespace {
// xorshift is linear over bits, so n steps are one 64x64 bit matrix: here as sixteen tables, one per
// four bits of the state, each the sum of the matrix columns those bits pick.
class JumpAhead {
public:
    explicit JumpAhead(size_t steps) {
        uint64_t column[64];
        for (int b = 0; b < 64; ++b) {
            uint64_t s = uint64_t(1) << b;
            for (size_t i = 0; i < steps; ++i) s = JitterDraws::step(s);
            column[b] = s;
        }
        for (int n = 0; n < 16; ++n)
            for (unsigned v = 0; v < 16; ++v) {
                uint64_t sum = 0;
                for (int j = 0; j < 4; ++j)
                    if (v & (1u << j)) sum ^= column[4 * n + j];
                table_[n][v] = sum;
            }
    }
    uint64_t operator()(uint64_t s) const {
        uint64_t r = 0;
        for (int n = 0; n < 16; ++n) r ^= table_[n][(s >> (4 * n)) & 15u];
        return r;
    }

private:
    uint64_t table_[16][16];
};

const JumpAhead& oneRun() {
    static const JumpAhead jump(JitterDraws::kPerRun);
    return jump;
}
// After a block each run stands where the next run began; the next block's runs start kRuns - 1 runs on.
const JumpAhead& toNextBlock() {
    static const JumpAhead jump((JitterDraws::kRuns - 1) * JitterDraws::kPerRun);
    return jump;
}
} // namespace

JitterDraws::JitterDraws(uint64_t seed) {
    run_[0] = seed | 1u;
    for (size_t r = 1; r < kRuns; ++r) run_[r] = oneRun()(run_[r - 1]);
}

#if defined(__SSE2__)
namespace {
// Runs (2k, 2k + 1) in the two halves of a register: one step of both.
inline __m128i stepPair(__m128i s) {
    s = _mm_xor_si128(s, _mm_slli_epi64(s, 13));
    s = _mm_xor_si128(s, _mm_srli_epi64(s, 7));
    return _mm_xor_si128(s, _mm_slli_epi64(s, 17));
}
// The draws of all four runs: the top 24 bits of each state, exactly a float, scaled as symmetric().
inline __m128 symmetric4(__m128i a, __m128i b) {
    const __m128 top = _mm_shuffle_ps(_mm_castsi128_ps(_mm_srli_epi64(a, 40)), _mm_castsi128_ps(_mm_srli_epi64(b, 40)),
                                      _MM_SHUFFLE(2, 0, 2, 0));
    return _mm_sub_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_castps_si128(top)), _mm_set1_ps(2.0f / 16777216.0f)),
                      _mm_set1_ps(1.0f));
}
} // namespace
#endif

void JitterDraws::next(float* first, float* second) {
    static_assert(kRuns == 4);
    uint64_t s[kRuns];
#if defined(__SSE2__)
    __m128i a = _mm_set_epi64x(int64_t(run_[1]), int64_t(run_[0])), b = _mm_set_epi64x(int64_t(run_[3]), int64_t(run_[2]));
    for (size_t c = 0; c < kPerRun / 2; ++c) {
        a = stepPair(a), b = stepPair(b);
        _mm_storeu_ps(first + c * kRuns, symmetric4(a, b));
        a = stepPair(a), b = stepPair(b);
        _mm_storeu_ps(second + c * kRuns, symmetric4(a, b));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(s + 2), b);
#else
    for (size_t r = 0; r < kRuns; ++r) s[r] = run_[r];
    for (size_t c = 0; c < kPerRun / 2; ++c) {
        for (size_t r = 0; r < kRuns; ++r) {
            s[r] = step(s[r]);
            first[c * kRuns + r] = symmetric(s[r]);
        }
        for (size_t r = 0; r < kRuns; ++r) {
            s[r] = step(s[r]);
            second[c * kRuns + r] = symmetric(s[r]);
        }
    }
#endif
    // The last run ends where the next block begins.
    run_[0] = s[kRuns - 1];
    for (size_t r = 1; r < kRuns; ++r) run_[r] = toNextBlock()(s[r]);
}

} // namespace vehicle
