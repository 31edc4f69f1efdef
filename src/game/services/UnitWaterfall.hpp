#pragma once
#include <string>

namespace game {

// The three-identifier scheme every advert format shares: High, Med and Low unit identifiers, tried
// in that order after failed loads, with the format's current index (1 High, 2 Med, 3 Low) kept by
// the format itself. Each format keeps its own log lines and analytics events around these steps.
class UnitWaterfall {
public:
    enum class Next { Retry, Exhausted };

    // The identifier for `index`. With the scheme off only Low is used, and the index says so (3).
    static const std::string& pick(int& index, bool useTriple, const std::string& high, const std::string& med,
                                   const std::string& low);
    // After a failed load with the scheme on: moves to the next identifier (Retry: load again), or,
    // after Low, back to 1 (Exhausted: no further load until the format's next trigger).
    static Next advance(int& index);
};

} // namespace game
