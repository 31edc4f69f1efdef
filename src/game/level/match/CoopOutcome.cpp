#include "game/level/match/CoopOutcome.hpp"

#include <algorithm>

namespace game {

void CoopOutcome::seatWrecked(int seat) {
    if (seat < 0 || seat >= kSeats || end_) return;
    down_[size_t(seat)] = true;
    if (std::all_of(down_.begin(), down_.end(), [](bool d) { return d; })) end_ = End::Lost;
}

void CoopOutcome::seatBack(int seat) {
    if (seat < 0 || seat >= kSeats || end_) return;
    down_[size_t(seat)] = false;
}

void CoopOutcome::wavesDone() {
    if (!end_) end_ = End::Won;
}

} // namespace game
