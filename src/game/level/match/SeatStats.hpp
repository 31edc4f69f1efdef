#pragma once

namespace game {

// What one seat did in a match, for the results: trucks it wrecked (rival and opponents), rams it
// landed and its top speed in km/h.
struct SeatStats {
    int wrecks = 0;
    int hits = 0;
    float topSpeed = 0.0f;

    void speedSeen(float kmh) {
        if (kmh > topSpeed) topSpeed = kmh;
    }
};

} // namespace game
