#include "game/level/match/SeatRespawn.hpp"

namespace game {

void SeatRespawn::wrecked(double time) {
    if (!wreckedAt_) wreckedAt_ = time;
}

bool SeatRespawn::dueAt(double time) {
    if (!wreckedAt_ || time - *wreckedAt_ < kWreckSeconds) return false;
    wreckedAt_.reset();
    return true;
}

} // namespace game
