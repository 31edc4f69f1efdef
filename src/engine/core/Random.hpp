#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The one random source of the game, seeded by --seed so headless runs repeat exactly.
class Random {
public:
    static void seed(uint64_t s) { engine() .seed(s); }
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine());
    }
    // Float in [minInclusive, maxInclusive].
    static float range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine());
    }
    static float value() { return range(0.0f, 1.0f); }
    static std::mt19937_64& engine() {
        static std::mt19937_64 e(1);
        return e;
    }
};

} // namespace engine
