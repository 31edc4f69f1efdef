#pragma once
#include "game/level/match/SeatStats.hpp"

#include <string>

namespace game {

// Each seat's best two-player match in each arena, saved: the most trucks wrecked, the most rams
// landed and the highest top speed, each kept on its own ("TwoPlayerBest<Arena>P<seat><What>").
class MatchBests {
public:
    static SeatStats of(const std::string& arena, int seat);
    // Keeps whatever of `match` beats the saved best; returns true when any of it did.
    static bool record(const std::string& arena, int seat, const SeatStats& match);
};

} // namespace game
