#pragma once
#include <cstdint>
#include <string>

namespace app {

// The bot behind --autoplay: walks the menus to a level and drives at the opponents, so a machine
// without a display still plays the game.
class Autoplay {
public:
    explicit Autoplay(uint64_t seed);
    // Runs before each frame: decides which button to tap and which driving inputs to hold.
    void beforeFrame();
    std::string summary() const;

private:
    void tapFirst(std::initializer_list<const char*> paths);
    uint64_t seed_;
    long frames_ = 0;
    long taps_ = 0;
    int levelsStarted_ = 0;
    std::string lastScene_;
    int cooldown_ = 0;
};

} // namespace app
