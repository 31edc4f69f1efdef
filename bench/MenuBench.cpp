#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/scenes/GameScenes.hpp"

#include <benchmark/benchmark.h>

namespace {

// Opening the main menu: building every panel, both garages and the backdrop (the sound bank is
// already made by then).
void BM_OpenMainMenu(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Prefs::deleteAll();
    game::registerGameScenes();
    for (auto _ : state) {
        engine::SceneManager::loadScene("MainMenu");
        engine::SceneManager::applyPending();
    }
    engine::Runtime::reset();
}
BENCHMARK(BM_OpenMainMenu)->Unit(benchmark::kMillisecond);

// One frame of the open menu: three trucks driving on the navigation mesh, the camera, the tweens.
void BM_MainMenuFrame(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Prefs::deleteAll();
    game::registerGameScenes();
    engine::SceneManager::loadScene("MainMenu");
    engine::SceneManager::applyPending();
    for (int i = 0; i < 120; ++i) engine::Runtime::step(1.0f / 60.0f);
    for (auto _ : state) engine::Runtime::step(1.0f / 60.0f);
    engine::Runtime::reset();
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace
