// Frame cost of the window backend on this machine's renderer, for an arena level with every opponent
// of every wave on the floor, at 1280x720: level 1 (the target case) and level 30 (the most trucks). Targets: 60 frames a second or better, under 4 ms of CPU
// per frame outside the driver (game step plus the renderer's own work), peak memory under 200 MB.
#ifdef BRAKESTORM_HAVE_DESKTOP
#include "engine/backend/desktop/DesktopWindow.hpp"
#include "engine/backend/desktop/DriverClock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/level/GamePlayHud.hpp"
#include "game/level/LevelBaseTask.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <sys/resource.h>


namespace {

double peakMemoryMB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void bringEveryOpponentOn() {
    auto* task = engine::findObjectOfType<game::LevelBaseTask>();
    if (!task) return;
    for (auto* list : {&task->EnemyObject, &task->carsWave2, &task->carsWave3})
        for (auto* o : *list)
            if (engine::alive(o)) o->setActive(true);
}

void BM_ArenaLevelFrame(benchmark::State& state) {
    engine::Runtime::reset();
    engine::Prefs::deleteAll();
    engine::DesktopOptions o;
    o.offscreen = true;
    engine::DesktopWindow window(o);
    if (!window.init()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    engine::Runtime::setBackend(&window);
    game::registerGameScenes();
    game::Constant::ModSelection = game::Constant::EpisodeArena;
    game::Constant::Selected_Level = int(state.range(0));
    engine::SceneManager::loadScene("GamePlay");
    engine::SceneManager::applyPending();
    // Through the opening cut scene (not drawn, to get there sooner) to the objective, closed.
    engine::Runtime::setBackend(nullptr);
    auto objectiveUp = [] {
        auto* hud = game::GamePlayHud::gph;
        return hud && hud->Objectivedialog && hud->Objectivedialog->activeInHierarchy();
    };
    for (int i = 0; i < 60 * 60 && !objectiveUp(); ++i) engine::Runtime::step(1 / 60.0f);
    if (auto* hud = game::GamePlayHud::gph) hud->CloseObjectiveDialog();
    engine::Runtime::setBackend(&window);
    bringEveryOpponentOn();
    for (int i = 0; i < 120; ++i) engine::Runtime::step(1 / 60.0f);

    // The main thread's CPU time per frame, and the part of it outside GL calls (the game step and the
    // renderer's own work); a software rasteriser's worker threads are not counted in either.
    double cpuMs = 0, ownMs = 0;
    long frames = 0;
    for (auto _ : state) {
        double t0 = engine::DriverClock::threadMs();
        window.pollEvents();
        engine::Runtime::step(1 / 60.0f);
        double frame = engine::DriverClock::threadMs() - t0;
        cpuMs += frame;
        ownMs += frame - window.lastDriverCpuMs();
        // Wait for the rasteriser so that the wall time is the whole frame.
        glFinish();
        ++frames;
    }
    state.counters["main_thread_cpu_ms"] = cpuMs / double(frames);
    state.counters["outside_driver_cpu_ms"] = ownMs / double(frames);
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = window.lastDrawCalls();
    state.counters["opponents"] = double(engine::findAllWithTag("Enemy").size());
    state.counters["peak_MB"] = peakMemoryMB();
    engine::SceneManager::reset();
    engine::Runtime::reset();
    engine::Runtime::setBackend(nullptr);
    window.shutdown();
}
BENCHMARK(BM_ArenaLevelFrame)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
#endif
