#include "game/level/FreeModeScript.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/render/Animation.hpp"
#include "game/level/LevelTrucks.hpp"
#include "game/presentation/SoundId.hpp"
#include "game/presentation/SoundManager.hpp"
#include "engine/core/Log.hpp"
#include "game/shell/LevelSession.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"

namespace game {

namespace {
using engine::show;
} // namespace

int FreeModeScript::waveIndex() const { return waves_ ? waves_->index() : 0; }

void FreeModeScript::start() {
    auto* session = LevelSession::of(scene());
    if (!session) {
        engine::logError("FreeModeScript: the scene has no level session; its waves do not run");
        setEnabled(false);
        return;
    }
    waves_ = &session->waves();
    waves_->start(WaveTask, EnemyWaves, true);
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
    if (waves_->cleared() && waves_->advance()) startRoutine(FreeGarageIntro());
}

engine::GameObject* FreeModeScript::introSet() const {
    const int index = waveIndex();
    return index >= 1 && index - 1 < int(CarAnimation.size()) ? CarAnimation[size_t(index - 1)] : nullptr;
}

engine::Routine FreeModeScript::FreeGarageIntro() {
    co_await engine::seconds(4.0);
    cut_.enter(canvas, MainCamera, BackCamera, GarageCamera);
    show(introSet(), true);
    if (engine::alive(GarageCameraAnimation)) GarageCameraAnimation->play();
    if (engine::alive(SoundManager))
        if (auto* manager = SoundManager->getComponent<game::SoundManager>()) manager->PlaySound(sounds::GarageOpening);
    startRoutine(FreeIntroEnd());
}

engine::Routine FreeModeScript::FreeIntroEnd() {
    co_await engine::seconds(10.0);
    cut_.leave();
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
