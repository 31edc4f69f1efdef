/*
 * Checks the integer a config value yields for JSON doubles, integers, strings and a boolean, by
 * way of one table of inputs and expected results.
 */
#include "sdk/analytics/ConfigValue.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using sdk::analytics::ConfigValue;
using sdk::analytics::ValueSource;

// Values beyond the 64-bit range saturate instead of converting with undefined behaviour.
TEST(ConfigValueTest, LongValueSaturatesAtTheSixtyFourBitLimits) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // 9.3e18 lies just above the largest value, about 9.223e18, and so becomes kMax, while
    // fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    const std::vector<std::pair<nlohmann::json, int64_t>> cases = {
        {1e300, kMax},
        {-1e300, kMin},
        {9.3e18, kMax},
        {-9.2233720368547758e18, kMin},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<uint64_t>::max(), kMax},
        {2.9, 2},
        {-2.9, -2},
        {int64_t(-7), -7},
        {"99999999999999999999", kMax},
        {"-99999999999999999999", kMin},
        {true, 1},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(ConfigValue(value, ValueSource::Remote).LongValue(), expected) << value.dump();
}

} // namespace
