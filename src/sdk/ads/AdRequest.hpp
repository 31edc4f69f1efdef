#pragma once
#include <string>
#include <vector>

namespace sdk::ads {

// One load request; the local network reads nothing from it but keeps the shape callers expect.
struct AdRequest {
    std::vector<std::string> keywords;
};

} // namespace sdk::ads
