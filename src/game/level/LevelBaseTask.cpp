#include "game/level/LevelBaseTask.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Wiring.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/LevelSession.hpp"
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
} // namespace

void LevelBaseTask::EnableAllInitailEnemies() {
    for (auto* o : EnemyObject) show(o, true);
}

int LevelBaseTask::wave() const { return waves_ ? waves_->index() : 0; }

void LevelBaseTask::start() {
    session_ = LevelSession::of(scene());
    if (!session_) {
        engine::logError("LevelBaseTask: the scene has no level session; its waves do not run");
        setEnabled(false);
        return;
    }
    waves_ = &session_->waves();
    waves_->start(WaveTask, EnemyWaves);
    MainCamera = engine::findWithTag("MainCamera");
    canvas = engine::findWithTag("Menu");
    SoundManager = engine::findWithTag("Sound");
    startRoutine(FindPlayer());
}

// The tag lookup waits two seconds; until it has run, `_player` keeps the value it was given and
// topUpPlayer() returns early if that is null.
engine::Routine LevelBaseTask::FindPlayer() {
    co_await engine::seconds(2.0);
    _player = engine::findWithTag("Player");
}

void LevelBaseTask::update() {
    if (!waves_->cleared() || isLevelComplete) return;
    // A lost level brings no further waves: their intro would hide the failed dialog.
    if (session_->ended()) return;
    if (waves_->advance()) {
        startRoutine(GarageIntro());
        return;
    }
    if (auto* hud = engine::alive(canvas) ? canvas->getComponent<GamePlayHud>() : nullptr) hud->ShowLevelCompleteDialog();
    isLevelComplete = true;
}

engine::GameObject* LevelBaseTask::introSet() const {
    const int index = wave();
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
    // GarageIntro() tests this camera right after the call, so the top-up has to come before the
    // view is switched.
    BackCamera = health->BackCameraObject;
    // A quarter more of what is left, never past full health, and the bar shows it at once.
    health->currentHealth = std::min(health->startingHealth, health->currentHealth * 1.25f);
    if (auto* hud = engine::alive(canvas) ? canvas->getComponent<GamePlayHud>() : nullptr)
        hud->UpdateHeealth(health->healthRatio());
}

engine::Routine LevelBaseTask::GarageIntro() {
    co_await engine::seconds(kIntroDelaySeconds);
    topUpPlayer();
    cut_.enter(canvas, MainCamera, BackCamera, GarageCamera);
    // The radar belongs to the driving view, not to the garage film.
    RadarSystem::enableAll(scene(), false);
    if (engine::alive(GarageCamera)) {
        garageCameraHome_ = GarageCamera->transform.position();
        garageCameraFacing_ = GarageCamera->transform.rotation();
    }
    show(introSet(), true);
    if (engine::alive(waveCaption)) {
        for (auto* text : waveCaption->getComponentsInChildren<engine::Text>(true)) text->text = "WAVE " + std::to_string(wave() + 1);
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
    // Set every frame along with the inputs below, since the routine calls this once per frame
    // from kDriveAfterSeconds on.
    controller->externalController = true;
    controller->direction = vehicle::DriveDirection::Forward;
    // Straight out through the middle of the door, nose held on the garage's axis.
    glm::vec3 local = truck->transform.inverseTransformPoint({0.0f, 0.0f, truck->transform.position().z - 12.0f});
    controller->steerInput = std::clamp(local.x * 0.4f, -1.0f, 1.0f);
    // Full gas below kExitSpeed and none above it holds the pace roughly steady without using the
    // brake.
    bool slow = controller->speed() < kExitSpeed;
    controller->gasInput = slow ? 1.0f : 0.0f;
    controller->brakeInput = 0.0f;
}

void LevelBaseTask::film(engine::GameObject* truck, float t) {
    if (!engine::alive(GarageCamera)) return;
    // A slow sideways dolly that keeps the truck in the middle of the picture.
    float k = std::min(1.0f, t / 4.0f);
    // The factor k * (2 - k) starts fast and eases to a stop: at 2 s k is 0.5 and the camera has
    // covered 0.75 of the way, an offset of (-3, -0.6, 1.5). The offset is added to the saved
    // position each frame, so it does not build up.
    GarageCamera->transform.setPosition(garageCameraHome_ + glm::vec3(-4.0f, -0.8f, 2.0f) * k * (2.0f - k));
    // Without a truck the camera looks along its saved facing, taking +z as forward.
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
    // Runs whether or not the truck got out, so one still inside at the time limit is also left to
    // its AI.
    if (auto* ai = truck->getComponent<vehicle::DrivingAI>()) ai->setEnabled(true);
}

void LevelBaseTask::IntroEnd() {
    cut_.leave();
    show(waveCaption, false);
    if (!session_->ended()) RadarSystem::enableAll(scene(), true);
    if (auto* set = introSet(); engine::alive(set) && set->children().size() >= 2) {
        auto* truck = set->children()[0];
        if (auto* health = truck->getComponent<HealthScript>()) health->setEnabled(true);
        if (auto* dents = truck->getComponent<EnemyDamage>()) dents->setEnabled(true);
        show(set->children()[1], false);
    }
    bringOnWave();
}

void LevelBaseTask::bringOnWave() {
    if (session_->level() <= 5) {
        for (auto* o : carsWave2) show(o, true);
        return;
    }
    const int toGo = waves_->wavesToGo();
    if (toGo == 2)
        for (auto* o : carsWave2) show(o, true);
    engine::log("EnemyWaves " + std::to_string(toGo));
    if (toGo == 1)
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
