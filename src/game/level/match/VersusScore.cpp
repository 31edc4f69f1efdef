#include "game/level/match/VersusScore.hpp"

namespace game {

void VersusScore::rivalRammed(int rammer, double time) {
    if (rammer < 0 || rammer >= kSeats) return;
    rammedAt_[size_t(1 - rammer)] = time;
}

std::optional<int> VersusScore::wrecked(int victim, double time) {
    if (victim < 0 || victim >= kSeats || winner_) return std::nullopt;
    auto& at = rammedAt_[size_t(victim)];
    const bool owed = at && time - *at <= kCreditSeconds;
    at.reset();
    if (!owed) return std::nullopt;
    const int scorer = 1 - victim;
    if (++score_[size_t(scorer)] >= kWrecksToWin) winner_ = scorer;
    return scorer;
}

} // namespace game
