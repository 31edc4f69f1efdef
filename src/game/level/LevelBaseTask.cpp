#include "game/level/LevelBaseTask.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/level/GamePlayHud.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/Constant.hpp"
#include "game/vehicles/EnemyDamage.hpp"
#include "game/vehicles/HealthScript.hpp"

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

engine::Routine LevelBaseTask::GarageIntro() {
    co_await engine::seconds(1.0);
    if (engine::alive(_player))
        if (auto* health = _player->getComponent<HealthScript>()) {
            BackCamera = health->BackCameraObject;
            // A quarter more of what is left, not capped; the bar catches up at the next hit.
            health->currentHealth += health->currentHealth * 0.25f;
        }
    show(canvas, false);
    if (engine::alive(BackCamera) && BackCamera->activeSelf()) {
        show(BackCamera, false);
        IsBackcamera = true;
    }
    show(MainCamera, false);
    show(GarageCamera, true);
    if (index >= 1 && index - 1 < int(CarAnimation.size())) show(CarAnimation[size_t(index - 1)], true);
    co_await engine::seconds(3.0);
    if (GarageDoorAnimation) GarageDoorAnimation->setEnabled(true);
    if (engine::alive(SoundManager))
        if (auto* manager = SoundManager->getComponent<game::SoundManager>()) manager->NextOpponent();
    co_await engine::seconds(2.0);
    startRoutine(IntroEnd());
}

engine::Routine LevelBaseTask::IntroEnd() {
    co_await engine::seconds(1.0);
    show(canvas, true);
    if (IsBackcamera) {
        show(BackCamera, true);
        IsBackcamera = false;
    }
    show(MainCamera, true);
    show(GarageCamera, false);
    if (index >= 1 && index - 1 < int(CarAnimation.size())) {
        auto* set = CarAnimation[size_t(index - 1)];
        if (engine::alive(set) && set->children().size() >= 2) {
            auto* truck = set->children()[0];
            if (auto* health = truck->getComponent<HealthScript>()) health->setEnabled(true);
            if (auto* dents = truck->getComponent<EnemyDamage>()) dents->setEnabled(true);
            show(set->children()[1], false);
        }
    }
    if (GarageDoorAnimation) GarageDoorAnimation->setEnabled(true);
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

} // namespace game
