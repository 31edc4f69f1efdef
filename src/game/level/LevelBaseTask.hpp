#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"
#include "game/level/GarageCut.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {
class GameObject;
class Wiring;
} // namespace engine

namespace game {

class GarageDoor;
class LevelSession;
class WaveRunner;

// The wave controller of an arena level: runs the level's waves on its session's wave runner, brings each
// next wave in through the garage intro, and starts the HUD's level-complete sequence once the last wave
// is cleared.
class LevelBaseTask : public engine::Component {
public:
    engine::GameObject* BackCamera = nullptr;
    // The waves played and each one's opponents, handed to the session's wave runner at the start.
    int EnemyWaves = 1;
    std::vector<int> WaveTask;
    engine::GameObject* MainCamera = nullptr;
    engine::GameObject* GarageCamera = nullptr;
    // One intro set per wave after the first: child 0 is the truck that drives out of the garage (its
    // health and damage components off), child 1 holds the objects that exist only for the intro.
    std::vector<engine::GameObject*> CarAnimation;
    // Opens the garage door when enabled; it stays open until the intro truck is out.
    GarageDoor* GarageDoorAnimation = nullptr;
    std::vector<engine::GameObject*> carsWave2;
    std::vector<engine::GameObject*> carsWave3;
    std::vector<engine::GameObject*> EnemyObject;
    engine::GameObject* _player = nullptr;

    // The caption the garage camera shows ("WAVE 2"), shown for the intro only; a text under it.
    engine::GameObject* waveCaption = nullptr;

    // Seconds from a cleared wave to the cut to the garage, from the door's start to the intro truck's
    // first push, and the longest the garage camera waits for a truck that cannot get out.
    static constexpr float kIntroDelaySeconds = 1.0f;
    static constexpr float kDriveAfterSeconds = 0.6f;
    static constexpr float kIntroLimitSeconds = 8.0f;
    // The garage camera stays on the truck this long once it is out, before play resumes.
    static constexpr float kOutroSeconds = 0.5f;
    // The intro truck's pace out of the garage, km/h.
    static constexpr float kExitSpeed = 28.0f;

    void EnableAllInitailEnemies();

    bool levelCompleteStarted() const { return isLevelComplete; }
    // The wave in play, counted from 0.
    int wave() const;

    void start() override;
    void update() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine FindPlayer();
    engine::Routine GarageIntro();
    void IntroEnd();
    void bringOnWave();
    void topUpPlayer();
    engine::GameObject* introSet() const;
    engine::GameObject* introTruck() const;
    // One frame of the intro truck's drive out of the garage, and the camera that films it.
    void driveOut(engine::GameObject* truck);
    void film(engine::GameObject* truck, float t);
    void handOver(engine::GameObject* truck);

    engine::GameObject* canvas = nullptr;
    engine::GameObject* SoundManager = nullptr;
    LevelSession* session_ = nullptr;
    WaveRunner* waves_ = nullptr;
    GarageCut cut_;
    bool isLevelComplete = false;
    glm::vec3 garageCameraHome_{0.0f};
    glm::quat garageCameraFacing_{1, 0, 0, 0};
};

} // namespace game
