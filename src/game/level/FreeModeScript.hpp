#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Prefab.hpp"
#include "game/level/GarageCut.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Animation;
class GameObject;
class Wiring;
} // namespace engine

namespace game {

class WaveRunner;

// The endless free mode: waves that never complete a level, run on the session's wave runner. After every
// cleared wave the garage intro plays for 14 seconds and two more opponents come out, taken from the
// templates in turn.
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

    int waveIndex() const;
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
    WaveRunner* waves_ = nullptr;
    GarageCut cut_;
    int EnemycarIndex = 0;
    engine::GameObject* PlayerCar = nullptr;
};

} // namespace game
