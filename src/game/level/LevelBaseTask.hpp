#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// The wave controller of an arena level: keeps the count of opponents still to wreck in the current
// wave (Constant::EnemyTaskLevelBase), brings each next wave in through the garage intro, and starts the
// HUD's level-complete sequence once the last wave is cleared.
class LevelBaseTask : public engine::Component {
public:
    engine::GameObject* BackCamera = nullptr;
    int EnemyWaves = 1;
    std::vector<int> WaveTask;
    engine::GameObject* MainCamera = nullptr;
    engine::GameObject* GarageCamera = nullptr;
    // One intro set per wave after the first: child 0 is the truck that drives out of the garage (its
    // health and damage components off), child 1 holds the objects that exist only for the intro.
    std::vector<engine::GameObject*> CarAnimation;
    // Opens the garage door when enabled.
    engine::Component* GarageDoorAnimation = nullptr;
    std::vector<engine::GameObject*> carsWave2;
    std::vector<engine::GameObject*> carsWave3;
    int index = 0;
    std::vector<engine::GameObject*> EnemyObject;
    engine::GameObject* _player = nullptr;

    // Seconds from a cleared wave to its successor's opponents.
    static constexpr float kIntroSeconds = 7.0f;

    void EnableAllInitailEnemies();

    bool levelCompleteStarted() const { return isLevelComplete; }

    void start() override;
    void update() override;

private:
    engine::Routine FindPlayer();
    engine::Routine GarageIntro();
    engine::Routine IntroEnd();
    void bringOnWave();

    engine::GameObject* canvas = nullptr;
    engine::GameObject* SoundManager = nullptr;
    bool isLevelComplete = false;
    bool IsBackcamera = false;
};

} // namespace game
