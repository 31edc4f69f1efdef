#include "game/shell/WaveRunner.hpp"

namespace game {

void WaveRunner::start(std::vector<int> sizes, int waves, bool endless) {
    sizes_ = std::move(sizes);
    waves_ = waves;
    endless_ = endless;
    index_ = 0;
    wavesToGo_ = waves;
    left_ = sizeOf(0);
}

int WaveRunner::sizeOf(int index) const { return index >= 0 && index < count() ? sizes_[size_t(index)] : 0; }

bool WaveRunner::advance() {
    if (wavesToGo_ <= 1) {
        if (endless_) wavesToGo_ = waves_;
        return false;
    }
    wavesToGo_ -= 1;
    // Endless play goes round its waves without the first one, which only opens the arena.
    index_ = endless_ && index_ + 1 >= count() ? 1 : index_ + 1;
    left_ = sizeOf(index_);
    return true;
}

} // namespace game
