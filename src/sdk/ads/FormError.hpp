#pragma once
#include <string>

namespace sdk::ads {

// An error of the consent service.
struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

} // namespace sdk::ads
