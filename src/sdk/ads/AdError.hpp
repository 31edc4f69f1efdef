#pragma once
#include <string>

namespace sdk::ads {

// A load or show failure of the network, with its code and message.
struct AdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

using LoadAdError = AdError;

} // namespace sdk::ads
