#include "game/level/FreeModeScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/render/Animation.hpp"
#include "game/level/LevelTrucks.hpp"
#include "game/presentation/SoundId.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/Constant.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"

namespace game {

namespace {
using engine::show;
int waveSize(const std::vector<int>& tasks, int i) { return i >= 0 && i < int(tasks.size()) ? tasks[size_t(i)] : 0; }
} // namespace

void FreeModeScript::start() {
    Constant::EnemyTaskLevelBase = waveSize(WaveTask, index);
    MainCamera = engine::findWithTag("MainCamera");
    canvas = engine::findWithTag("Menu");
    SoundManager = engine::findWithTag("Sound");
    PlayerCar = engine::findWithTag("Player");
    if (!BackCamera && engine::alive(PlayerCar))
        if (auto* health = PlayerCar->getComponent<HealthScript>()) BackCamera = health->BackCameraObject;
    // Free play has no objective or countdown: the trucks may drive at once.
    LevelTrucks::giveControl(scene());
}

void FreeModeScript::update() {
    if (Constant::EnemyTaskLevelBase > 0) return;
    if (EnemyWaves > 1) {
        index = index == 4 ? 1 : index + 1;
        EnemyWaves -= 1;
        Constant::EnemyTaskLevelBase = waveSize(WaveTask, index);
        startRoutine(FreeGarageIntro());
    } else {
        EnemyWaves = 5;
    }
}

engine::GameObject* FreeModeScript::introSet() const {
    return index >= 1 && index - 1 < int(CarAnimation.size()) ? CarAnimation[size_t(index - 1)] : nullptr;
}

engine::Routine FreeModeScript::FreeGarageIntro() {
    co_await engine::seconds(4.0);
    show(canvas, false);
    if (engine::alive(BackCamera) && BackCamera->activeSelf()) {
        show(BackCamera, false);
        IsBackcamera = true;
    }
    show(MainCamera, false);
    show(GarageCamera, true);
    show(introSet(), true);
    if (engine::alive(GarageCameraAnimation)) GarageCameraAnimation->play();
    if (engine::alive(SoundManager))
        if (auto* manager = SoundManager->getComponent<game::SoundManager>()) manager->PlaySound(sounds::GarageOpening);
    startRoutine(FreeIntroEnd());
}

engine::Routine FreeModeScript::FreeIntroEnd() {
    co_await engine::seconds(10.0);
    show(canvas, true);
    if (IsBackcamera) {
        show(BackCamera, true);
        IsBackcamera = false;
    }
    show(MainCamera, true);
    show(GarageCamera, false);
    show(introSet(), false);
    if (engine::alive(GarageCameraAnimation)) GarageCameraAnimation->stop();
    for (size_t i = 0; i < 2 && i < EnemyCarPos.size() && !EnemyCars.empty(); ++i) {
        if (EnemycarIndex >= 8 || EnemycarIndex >= int(EnemyCars.size())) EnemycarIndex = 0;
        auto* opponent = scene().instantiate(EnemyCars[size_t(EnemycarIndex)], EnemyCarPos[i]);
        if (auto* truck = opponent->getComponent<vehicle::TruckController>()) truck->canControl = true;
        if (auto* ai = opponent->getComponent<vehicle::DrivingAI>()) ai->spawnPoints = EnemyCarPos;
        EnemycarIndex += 1;
    }
    if (engine::alive(PlayerCar))
        if (auto* health = PlayerCar->getComponent<HealthScript>()) health->UpdateHealth();
}

void FreeModeScript::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("GarageCamera", GarageCamera)
        .needAll("CarAnimation", CarAnimation)
        .need("GarageCameraAnimation", GarageCameraAnimation);
}

} // namespace game
