#pragma once
#include <cstdint>
#include <string>

namespace sdk::ads {

// What an impression earned, in the network's own unit (millionths of the currency).
struct AdValue {
    std::string CurrencyCode;
    int64_t Value = 0;
};

// What a rewarded advert hands over when it was watched to the end.
struct Reward {
    std::string Type;
    double Amount = 0.0;
};

} // namespace sdk::ads
