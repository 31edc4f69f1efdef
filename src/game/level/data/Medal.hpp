#pragma once
#include <string_view>

namespace game {

// What a stunt course run earns against the course's par times, in rising order.
enum class Medal { None, Bronze, Silver, Gold };

constexpr std::string_view medalName(Medal m) {
    switch (m) {
    case Medal::Bronze: return "BRONZE";
    case Medal::Silver: return "SILVER";
    case Medal::Gold: return "GOLD";
    case Medal::None: break;
    }
    return "NO MEDAL";
}

} // namespace game
