#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Animation;
class GameObject;
class Wiring;
} // namespace engine

namespace game {

// The endless free mode: waves that never complete a level. After every cleared wave the garage intro
// plays for 14 seconds and two more opponents come out, taken from the templates in turn.
class FreeModeScript : public engine::Component {
public:
    engine::GameObject* BackCamera = nullptr;
    int EnemyWaves = 5;
    std::vector<int> WaveTask;
    std::vector<engine::Prefab> EnemyCars;
    engine::GameObject* GarageCamera = nullptr;
    std::vector<engine::GameObject*> CarAnimation;
    engine::Animation* GarageCameraAnimation = nullptr;
    std::vector<glm::vec3> EnemyCarPos;

    int waveIndex() const { return index; }
    int nextTemplate() const { return EnemycarIndex; }

    void start() override;
    void update() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine FreeGarageIntro();
    engine::Routine FreeIntroEnd();
    engine::GameObject* introSet() const;

    engine::GameObject* MainCamera = nullptr;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* SoundManager = nullptr;
    bool isLevelComplete = false;
    int index = 0;
    bool IsBackcamera = false;
    int EnemycarIndex = 0;
    engine::GameObject* PlayerCar = nullptr;
};

} // namespace game
