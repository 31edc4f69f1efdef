/*
 * Pairs a JSON value with the source it came from. A default-constructed one holds null and
 * Static, which the getters read as false, 0, 0.0 and empty text.
 */
#pragma once
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace sdk::analytics {

enum class ValueSource { Static, Default, Remote };

// One remote-configuration value, read as the type the caller wants.
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(nlohmann::json value, ValueSource source) : value_(std::move(value)), source_(source) {}

    bool BooleanValue() const;
    int64_t LongValue() const;
    double DoubleValue() const;
    std::string StringValue() const;
    ValueSource Source() const { return source_; }

private:
    nlohmann::json value_;
    ValueSource source_ = ValueSource::Static;
};

} // namespace sdk::analytics
