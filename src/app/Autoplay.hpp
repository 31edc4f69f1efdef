#pragma once
#include "app/StuntDriver.hpp"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}

namespace vehicle {
class DrivingAI;
}

namespace app {

// The bot behind --autoplay: walks the menus to a level (arena level 1 first, then stunt level 1, then
// the highest open arena level), and drives the player's truck with the driving AI: at the nearest
// opponent in the arena, along the course to the finish in a stunt level. It prints one line per scene
// change, wave and level end, so a machine without a display still plays (and tells) the game.
class Autoplay {
public:
    explicit Autoplay(uint64_t seed);
    // Runs before each frame: decides which button to tap and where the truck goes.
    void beforeFrame();
    std::string summary() const;

private:
    bool tapFirst(std::initializer_list<const char*> paths);
    void menu();
    void level(const std::string& scene);
    void reportLevel(const std::string& scene);
    void drive(const std::string& scene);
    vehicle::DrivingAI* driver(engine::GameObject& truck);

    uint64_t seed_;
    long frames_ = 0;
    long taps_ = 0;
    int levelsStarted_ = 0;
    int levelsCompleted_ = 0;
    int levelsFailed_ = 0;
    std::string lastScene_;
    int cooldown_ = 0;
    // Per level: the wave last reported, the end reported, and the driver of the stunt course.
    int wave_ = -1;
    bool endReported_ = false;
    float endSeen_ = -1.0f;
    StuntDriver stuntDriver_;
};

} // namespace app
