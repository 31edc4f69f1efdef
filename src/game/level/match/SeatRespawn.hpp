#pragma once
#include <optional>

namespace game {

// When a wrecked seat's truck comes back in a two-player match, and how long it is then safe: it lies a
// wreck for kWreckSeconds (the explosion and the camera's look at it, as before the revive offer), then
// stands up at half health and counts no collision for kSafeSeconds.
class SeatRespawn {
public:
    static constexpr double kWreckSeconds = 3.0;
    static constexpr double kSafeSeconds = 2.0;

    void wrecked(double time);
    // True once, on the first call at or after the respawn is due.
    bool dueAt(double time);
    bool waiting() const { return wreckedAt_.has_value(); }

private:
    std::optional<double> wreckedAt_;
};

} // namespace game
