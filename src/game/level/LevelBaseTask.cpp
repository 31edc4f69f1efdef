#include "game/level/LevelBaseTask.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Wiring.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/Constant.hpp"
#include "game/vehicles/EnemyDamage.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "game/hud/RadarSystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Text.hpp"
#include "game/level/GarageDoor.hpp"
#include "vehicle/DrivingAI.hpp"
#include "vehicle/TruckController.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace game {

namespace {
using engine::show;
int waveSize(const std::vector<int>& tasks, int index) {
    return index >= 0 && index < int(tasks.size()) ? tasks[size_t(index)] : 0;
}
} // namespace

void LevelBaseTask::EnableAllInitailEnemies() {
    for (auto* o : EnemyObject) show(o, true);
}

void LevelBaseTask::start() {
    Constant::EnemyTaskLevelBase = waveSize(WaveTask, index);
    MainCamera = engine::findWithTag("MainCamera");
    canvas = engine::findWithTag("Menu");
    SoundManager = engine::findWithTag("Sound");
    startRoutine(FindPlayer());
}

engine::Routine LevelBaseTask::FindPlayer() {
    co_await engine::seconds(2.0);
    _player = engine::findWithTag("Player");
}

void LevelBaseTask::update() {
    if (Constant::EnemyTaskLevelBase > 0 || isLevelComplete) return;
    auto* hud = engine::alive(canvas) ? canvas->getComponent<GamePlayHud>() : nullptr;
    // A lost level brings no further waves: their intro would hide the failed dialog.
    if (hud && hud->levelEnded()) return;
    if (EnemyWaves > 1) {
        EnemyWaves -= 1;
        index += 1;
        Constant::EnemyTaskLevelBase = waveSize(WaveTask, index);
        startRoutine(GarageIntro());
        return;
    }
    if (hud) hud->ShowLevelCompleteDialog();
    isLevelComplete = true;
}

engine::GameObject* LevelBaseTask::introSet() const {
    return index >= 1 && index - 1 < int(CarAnimation.size()) ? CarAnimation[size_t(index - 1)] : nullptr;
}

engine::GameObject* LevelBaseTask::introTruck() const {
    auto* set = introSet();
    return engine::alive(set) && !set->children().empty() ? set->children()[0] : nullptr;
}

void LevelBaseTask::topUpPlayer() {
    if (!engine::alive(_player)) return;
    auto* health = _player->getComponent<HealthScript>();
    if (!health) return;
    BackCamera = health->BackCameraObject;
    // A quarter more of what is left, never past full health, and the bar shows it at once.
    health->currentHealth = std::min(health->startingHealth, health->currentHealth * 1.25f);
    if (auto* hud = engine::alive(canvas) ? canvas->getComponent<GamePlayHud>() : nullptr)
        hud->UpdateHeealth(health->healthRatio());
}

engine::Routine LevelBaseTask::GarageIntro() {
    co_await engine::seconds(kIntroDelaySeconds);
    topUpPlayer();
    show(canvas, false);
    if (engine::alive(BackCamera) && BackCamera->activeSelf()) {
        show(BackCamera, false);
        IsBackcamera = true;
    }
    show(MainCamera, false);
    show(GarageCamera, true);
    // The radar belongs to the driving view, not to the garage film.
    RadarSystem::enableAll(scene(), false);
    if (engine::alive(GarageCamera)) {
        garageCameraHome_ = GarageCamera->transform.position();
        garageCameraFacing_ = GarageCamera->transform.rotation();
    }
    show(introSet(), true);
    if (engine::alive(waveCaption)) {
        for (auto* text : waveCaption->getComponentsInChildren<engine::Text>(true)) text->text = "WAVE " + std::to_string(index + 1);
        show(waveCaption, true);
    }
    auto* truck = introTruck();
    if (engine::alive(GarageDoorAnimation)) {
        GarageDoorAnimation->leaving = truck;
        GarageDoorAnimation->setEnabled(true);
    }
    if (engine::alive(SoundManager))
        if (auto* manager = SoundManager->getComponent<game::SoundManager>()) manager->NextOpponent();
    // The camera stays in the garage only as long as the new truck needs to come out.
    float t = 0.0f, outFor = 0.0f;
    while (t < kIntroLimitSeconds && outFor < kOutroSeconds) {
        if (t >= kDriveAfterSeconds) driveOut(truck);
        film(truck, t);
        bool out = !truck || (engine::alive(GarageDoorAnimation) ? GarageDoorAnimation->isOut(truck) : t > 3.0f);
        if (out && t >= kDriveAfterSeconds) outFor += engine::Time::deltaTime();
        co_await engine::nextFrame();
        t += engine::Time::deltaTime();
    }
    if (truck) {
        bool out = !engine::alive(GarageDoorAnimation) || GarageDoorAnimation->isOut(truck);
        auto line = fmt::format("garage intro: {} {} after {:.1f} s", truck->name, out ? "out of the garage" : "still inside", t);
        out ? engine::log(line) : engine::logError(line);
    }
    handOver(truck);
    IntroEnd();
}

void LevelBaseTask::driveOut(engine::GameObject* truck) {
    if (!engine::alive(truck)) return;
    auto* controller = truck->getComponent<vehicle::TruckController>();
    if (!controller) return;
    // The garage drive is scripted: the AI takes over once the truck is in the arena.
    if (auto* ai = truck->getComponent<vehicle::DrivingAI>(); ai && ai->enabled()) ai->setEnabled(false);
    controller->canControl = true;
    controller->externalController = true;
    controller->direction = vehicle::DriveDirection::Forward;
    // Straight out through the middle of the door, nose held on the garage's axis.
    glm::vec3 local = truck->transform.inverseTransformPoint({0.0f, 0.0f, truck->transform.position().z - 12.0f});
    controller->steerInput = std::clamp(local.x * 0.4f, -1.0f, 1.0f);
    bool slow = controller->speed() < kExitSpeed;
    controller->gasInput = slow ? 1.0f : 0.0f;
    controller->brakeInput = 0.0f;
}

void LevelBaseTask::film(engine::GameObject* truck, float t) {
    if (!engine::alive(GarageCamera)) return;
    // A slow sideways dolly that keeps the truck in the middle of the picture.
    float k = std::min(1.0f, t / 4.0f);
    GarageCamera->transform.setPosition(garageCameraHome_ + glm::vec3(-4.0f, -0.8f, 2.0f) * k * (2.0f - k));
    glm::vec3 aim = engine::alive(truck) ? truck->transform.position() + glm::vec3(0, 1.5f, 0)
                                         : GarageCamera->transform.position() + garageCameraFacing_ * glm::vec3(0, 0, 1);
    GarageCamera->transform.lookAt(aim);
}

void LevelBaseTask::handOver(engine::GameObject* truck) {
    if (engine::alive(GarageCamera)) {
        GarageCamera->transform.setPosition(garageCameraHome_);
        GarageCamera->transform.setRotation(garageCameraFacing_);
    }
    if (!engine::alive(truck)) return;
    if (auto* ai = truck->getComponent<vehicle::DrivingAI>()) ai->setEnabled(true);
}

void LevelBaseTask::IntroEnd() {
    show(canvas, true);
    show(waveCaption, false);
    if (IsBackcamera) {
        show(BackCamera, true);
        IsBackcamera = false;
    }
    show(MainCamera, true);
    show(GarageCamera, false);
    if (auto* hud = engine::alive(canvas) ? canvas->getComponent<GamePlayHud>() : nullptr; hud && !hud->levelEnded())
        RadarSystem::enableAll(scene(), true);
    if (auto* set = introSet(); engine::alive(set) && set->children().size() >= 2) {
        auto* truck = set->children()[0];
        if (auto* health = truck->getComponent<HealthScript>()) health->setEnabled(true);
        if (auto* dents = truck->getComponent<EnemyDamage>()) dents->setEnabled(true);
        show(set->children()[1], false);
    }
    bringOnWave();
}

void LevelBaseTask::bringOnWave() {
    if (Constant::Selected_Level <= 5) {
        for (auto* o : carsWave2) show(o, true);
        return;
    }
    if (EnemyWaves == 2)
        for (auto* o : carsWave2) show(o, true);
    engine::log("EnemyWaves " + std::to_string(EnemyWaves));
    if (EnemyWaves == 1)
        for (auto* o : carsWave3) show(o, true);
}

void LevelBaseTask::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("BackCamera", BackCamera)
        .need("MainCamera", MainCamera)
        .need("GarageCamera", GarageCamera)
        .needAll("CarAnimation", CarAnimation)
        .need("GarageDoorAnimation", GarageDoorAnimation)
        .needAll("carsWave2", carsWave2)
        .needAll("carsWave3", carsWave3)
        .needAll("EnemyObject", EnemyObject)
        .need("_player", _player)
        .need("waveCaption", waveCaption);
}

} // namespace game
