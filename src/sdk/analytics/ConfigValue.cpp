#include "sdk/analytics/ConfigValue.hpp"

#include <cstdlib>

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
    if (value_.is_number_integer()) return value_.get<int64_t>();
    if (value_.is_number()) return static_cast<int64_t>(value_.get<double>());
    if (value_.is_boolean()) return value_.get<bool>() ? 1 : 0;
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
