#pragma once
#include <vector>

namespace game {

// The waves of a level: the opponents the current wave still has to lose, and the move to the next
// wave. An arena level's run ends after its last wave; endless free play starts over at the second
// wave once the last is cleared.
class WaveRunner {
public:
    // `sizes` holds each wave's opponents; `waves` is how many waves are played before the last.
    void start(std::vector<int> sizes, int waves, bool endless = false);

    int index() const { return index_; }
    int count() const { return int(sizes_.size()); }
    // Opponents of the current wave still to wreck (at or below zero once it is cleared).
    int left() const { return left_; }
    bool cleared() const { return left_ <= 0; }
    // Waves still to play, the current one included.
    int wavesToGo() const { return wavesToGo_; }

    void opponentWrecked() { left_ -= 1; }
    // Moves on to the next wave once the current one is cleared. False when there is none: an arena
    // level is won then, and endless play refills its waves and moves on at its next call.
    bool advance();

private:
    int sizeOf(int index) const;

    std::vector<int> sizes_;
    int waves_ = 1;
    bool endless_ = false;
    int index_ = 0;
    int wavesToGo_ = 1;
    int left_ = 0;
};

} // namespace game
