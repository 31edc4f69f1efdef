// Frame cost of the window backend on this machine's renderer at 1280x720, for the last arena level
// with 1, 8 or 18 of its opponents on the floor (the argument). Targets on a software rasteriser: 120
// frames a second with one opponent, 60 with eighteen and the main thread under 8 ms, peak memory
// under 150 MB.
#ifdef BRAKESTORM_HAVE_DESKTOP
#include "BenchFigures.hpp"
#include "engine/backend/desktop/DesktopWindow.hpp"
#include "engine/backend/desktop/DriverClock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/level/LevelBaseTask.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>


namespace {

using bench::peakMemoryMB;

// The first `count` opponents of every wave on the floor, the rest hidden.
void bringOpponentsOn(int count) {
    auto* task = engine::findObjectOfType<game::LevelBaseTask>();
    if (!task) return;
    int on = 0;
    for (auto* list : {&task->EnemyObject, &task->carsWave2, &task->carsWave3})
        for (auto* o : *list)
            if (engine::alive(o)) o->setActive(on++ < count);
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
    game::Constant::Selected_Level = 30;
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
    bringOpponentsOn(int(state.range(0)));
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
    state.counters["triangles"] = double(window.lastTriangles());
    state.counters["opponents"] = double(engine::findAllWithTag("Enemy").size());
    state.counters["peak_MB"] = peakMemoryMB();
    engine::SceneManager::reset();
    engine::Runtime::reset();
    engine::Runtime::setBackend(nullptr);
    window.shutdown();
}
BENCHMARK(BM_ArenaLevelFrame)->ArgName("opponents")->Arg(1)->Arg(8)->Arg(18)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
#endif
