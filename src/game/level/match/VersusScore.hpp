#pragma once
#include <array>
#include <optional>

namespace game {

// The score of a versus match: a seat scores when the other seat's truck is wrecked soon after a ram of
// its own, so a rival finished off by a roaming opponent still counts for the one who softened it up,
// while a wreck nobody else had a hand in scores nothing. The first to kWrecksToWin wins.
class VersusScore {
public:
    static constexpr int kSeats = 2;
    static constexpr int kWrecksToWin = 3;
    // How long after a ram the rammer is still owed the wreck, in game seconds.
    static constexpr double kCreditSeconds = 5.0;

    // Seat `rammer` (0 or 1) landed a ram on the other seat at `time`.
    void rivalRammed(int rammer, double time);
    // Seat `victim`'s truck was wrecked at `time`: the seat that scored, if any.
    std::optional<int> wrecked(int victim, double time);

    int score(int seat) const { return score_[size_t(seat)]; }
    std::optional<int> winner() const { return winner_; }

private:
    std::array<int, kSeats> score_{};
    // When each seat last took a ram from its rival.
    std::array<std::optional<double>, kSeats> rammedAt_{};
    std::optional<int> winner_;
};

} // namespace game
