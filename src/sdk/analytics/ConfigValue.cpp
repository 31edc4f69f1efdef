/*
 * Converts a stored JSON value to the type a caller asks for, without throwing on a type mismatch.
 * Each getter tests the JSON type from case to case and ends in a neutral result (false, 0, 0.0),
 * while text falls back to the JSON dump.
 */
#include "sdk/analytics/ConfigValue.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace sdk::analytics {

bool ConfigValue::BooleanValue() const {
    if (value_.is_boolean()) return value_.get<bool>();
    if (value_.is_number()) return value_.get<double>() != 0.0;
    if (value_.is_string()) {
        auto s = value_.get<std::string>();
        for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
        return s == "true" || s == "1" || s == "yes" || s == "on";
    }
    return false;
}

int64_t ConfigValue::LongValue() const {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // Tested before the signed case because is_number_integer also holds for unsigned numbers, and
    // a value above kMax would turn negative there.
    if (value_.is_number_unsigned()) return int64_t(std::min<uint64_t>(value_.get<uint64_t>(), uint64_t(kMax)));
    if (value_.is_number_integer()) return value_.get<int64_t>();
    if (value_.is_number()) {
        // Saturated: converting a double outside the 64-bit range is undefined.
        double d = value_.get<double>();
        if (std::isnan(d)) return 0;
        // The bound is 2^63, which a double holds exactly, unlike kMax. -2^63 itself still fits,
        // hence the strict comparison below.
        if (d >= 9223372036854775808.0) return kMax;
        if (d < -9223372036854775808.0) return kMin;
        return static_cast<int64_t>(d);
    }
    if (value_.is_boolean()) return value_.get<bool>() ? 1 : 0;
    // Parsing stops at the first character that fits no number: "12abc" gives 12 and "true" gives
    // 0.
    if (value_.is_string()) return std::strtoll(value_.get<std::string>().c_str(), nullptr, 10);
    return 0;
}

double ConfigValue::DoubleValue() const {
    if (value_.is_number()) return value_.get<double>();
    if (value_.is_boolean()) return value_.get<bool>() ? 1.0 : 0.0;
    if (value_.is_string()) return std::strtod(value_.get<std::string>().c_str(), nullptr);
    return 0.0;
}

std::string ConfigValue::StringValue() const {
    if (value_.is_string()) return value_.get<std::string>();
    if (value_.is_null()) return {};
    return value_.dump();
}

} // namespace sdk::analytics
