#pragma once
#include <array>
#include <optional>

namespace game {

// How a co-op level ends: won when its waves are done, lost when both seats are wrecks at the same
// moment. A wrecked seat counts as down until its respawn, so one player left standing keeps the level
// alive for the other.
class CoopOutcome {
public:
    static constexpr int kSeats = 2;
    enum class End { Won, Lost };

    void seatWrecked(int seat);
    void seatBack(int seat);
    void wavesDone();

    bool down(int seat) const { return down_[size_t(seat)]; }
    std::optional<End> end() const { return end_; }

private:
    std::array<bool, kSeats> down_{};
    std::optional<End> end_;
};

} // namespace game
