// Memory across scene changes: ten rounds of menu -> level -> menu in the window (offscreen, 1280x720),
// an arena level or a stunt course, levels 1 to 5 and then the same five again. The resident size after
// each round's return to the menu is reported per round. A level met for the first time fills caches
// that stay (its shader variants, pictures, clips); the second five meet nothing new, so their growth
// is what a round leaves behind: the target is a flat line there.
#ifdef BRAKESTORM_HAVE_DESKTOP
#include "MemoryWatch.hpp"
#include "engine/backend/desktop/DesktopWindow.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelRequest.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_MenuLevelMenuTenTimes(benchmark::State& state) {
    bench::MemoryWatch memory;
    const bool stunt = state.range(0) == 1;
    engine::Runtime::reset();
    engine::Prefs::deleteAll();
    engine::DesktopOptions o;
    o.offscreen = true;
    o.width = 1280;
    o.height = 720;
    engine::DesktopWindow window(o);
    if (!window.init()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    engine::Runtime::setBackend(&window);
    game::registerGameScenes();
    auto run = [&](const std::string& scene, int frames) {
        engine::SceneManager::loadScene(scene);
        engine::SceneManager::applyPending();
        for (int i = 0; i < frames; ++i) {
            window.pollEvents();
            engine::Runtime::step(1 / 60.0f);
        }
    };
    std::vector<double> perRound;
    for (auto _ : state) {
        perRound.clear();
        for (int round = 0; round < 10; ++round) {
            run("MainMenu", 20);
            game::LevelRequest::submit({stunt ? game::PlayMode::Stunt : game::PlayMode::Arena, 1 + round % 5});
            run(stunt ? game::Constant::GameplayScreenStunt : "GamePlay", 60);
            run("MainMenu", 20);
            perRound.push_back(bench::MemoryWatch::residentMB());
        }
    }
    for (size_t i = 0; i < perRound.size(); ++i) state.counters["MB_round" + std::to_string(i + 1)] = perRound[i];
    state.counters["MB_growth_per_repeated_round"] = (perRound[9] - perRound[4]) / 5.0;
    memory.report(state);
    engine::SceneManager::reset();
    engine::Runtime::reset();
    engine::Runtime::setBackend(nullptr);
    window.shutdown();
}
BENCHMARK(BM_MenuLevelMenuTenTimes)->ArgName("stunt")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
#endif
