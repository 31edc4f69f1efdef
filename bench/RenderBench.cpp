// Frame cost of the window backend on this machine's renderer at 1280x720: the last arena level with
// 1, 8 or all of its opponents on the floor (the argument; 18 asks for more than its 14, so all come),
// and the first level as it is played. Targets on a software rasteriser: 60 frames a second on the
// last level with the main thread under 8 ms and peak memory under 150 MB (with a sound device too:
// BM_ArenaLevelFrameWithSound), 120 on the first.
// Each run plays the same 600 frames from the same seed, so figures of two builds compare. Drawn
// offscreen; with BRAKESTORM_BENCH_WINDOW=1 (under xvfb-run, say) into a real window, presenting
// included. The graphics preset is the one the game picks at its first start on this machine (a
// software rasteriser gets its own); BRAKESTORM_BENCH_PRESET=N measures preset N instead (3 is "High").
#ifdef BRAKESTORM_HAVE_DESKTOP
#include "BenchFigures.hpp"
#include "MemoryWatch.hpp"
#include "engine/backend/desktop/DesktopWindow.hpp"
#include "engine/backend/desktop/DriverClock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/level/LevelBaseTask.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/QualityHandler.hpp"
#include "engine/platform/QualitySettings.hpp"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kFrames = 600;

// A switch of the benchmark's own: the variable set to 1.
bool switchedOn(const char* name) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, "1") == 0;
}

bool inRealWindow() { return switchedOn("BRAKESTORM_BENCH_WINDOW"); }

// The level starts straight away, without the intro scene that picks the preset, so the pick is made
// here as the intro would make it (the window has told the settings which renderer it got).
void pickPreset() {
    if (const char* forced = std::getenv("BRAKESTORM_BENCH_PRESET")) {
        engine::QualitySettings::setLevel(std::atoi(forced), true);
        return;
    }
    game::QualityHandler().callMethod();
}

// The first `count` opponents of every wave on the floor, the rest hidden.
void bringOpponentsOn(int count) {
    auto* task = engine::findObjectOfType<game::LevelBaseTask>();
    if (!task) return;
    int on = 0;
    for (auto* list : {&task->EnemyObject, &task->carsWave2, &task->carsWave3})
        for (auto* o : *list)
            if (engine::alive(o)) o->setActive(on++ < count);
}

// A sound device for one benchmark where the machine may have none: SDL's disk driver, written to
// /dev/null at the device's pace, so the mixer runs and the clips are synthesized as a player's are.
// A driver already chosen in the environment is kept.
class SoundDevice {
public:
    SoundDevice() {
        if (std::getenv("SDL_AUDIODRIVER")) return;
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        set_ = true;
    }
    ~SoundDevice() {
        if (!set_) return;
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

private:
    bool set_ = false;
};

// Plays arena `level` from its objective on, `opponents` of them on the floor (all the level's own
// when negative), and reports the frame's cost.
void playArenaFrames(benchmark::State& state, int level, int opponents) {
    bench::MemoryWatch memory;
    engine::Runtime::reset();
    engine::Prefs::deleteAll();
    engine::Random::seed(1);
    engine::DesktopOptions o;
    o.offscreen = !inRealWindow();
    engine::DesktopWindow window(o);
    if (!window.init()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    engine::Runtime::setBackend(&window);
    pickPreset();
    game::registerGameScenes();
    game::Constant::ModSelection = game::Constant::EpisodeArena;
    game::Constant::Selected_Level = level;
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
    if (opponents >= 0) bringOpponentsOn(opponents);
    for (int i = 0; i < 120; ++i) engine::Runtime::step(1 / 60.0f);

    // The main thread's CPU time per frame, and with BRAKESTORM_BENCH_DRIVER_SPLIT=1 the part of it
    // outside GL calls (the game step and the renderer's own work), which reads the thread's clock
    // around every draw and so adds to the figure; a software rasteriser's worker threads count only
    // in the whole process's.
    const bool split = switchedOn("BRAKESTORM_BENCH_DRIVER_SPLIT");
    engine::DriverClock::setCounting(split);
    double cpuMs = 0, ownMs = 0, drawCalls = 0, triangles = 0;
    long frames = 0;
    double process0 = bench::processCpuMs();
    for (auto _ : state) {
        double t0 = engine::DriverClock::threadMs();
        window.pollEvents();
        engine::Runtime::step(1 / 60.0f);
        double frame = engine::DriverClock::threadMs() - t0;
        cpuMs += frame;
        ownMs += frame - window.lastDriverCpuMs();
        drawCalls += window.lastDrawCalls();
        triangles += double(window.lastTriangles());
        // Wait for the rasteriser so that the wall time is the whole frame.
        glFinish();
        ++frames;
    }
    state.counters["all_threads_cpu_ms"] = (bench::processCpuMs() - process0) / double(frames);
    state.counters["main_thread_cpu_ms"] = cpuMs / double(frames);
    if (split) state.counters["outside_driver_cpu_ms"] = ownMs / double(frames);
    engine::DriverClock::setCounting(false);
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = drawCalls / double(frames);
    state.counters["triangles"] = triangles / double(frames);
    state.counters["opponents_left"] = double(engine::findAllWithTag("Enemy").size());
    state.counters["windowed"] = inRealWindow() ? 1 : 0;
    state.counters["preset"] = engine::QualitySettings::level();
    // 1 when the mixer plays on a device (a real one, or the disk driver), not on SDL's dummy driver.
    const char* driver = SDL_GetCurrentAudioDriver();
    state.counters["sound_device"] = driver && std::strcmp(driver, "dummy") != 0 ? 1 : 0;
    memory.report(state);
    engine::SceneManager::reset();
    engine::Runtime::reset();
    engine::Runtime::setBackend(nullptr);
    window.shutdown();
}

void BM_ArenaLevelFrame(benchmark::State& state) { playArenaFrames(state, 30, int(state.range(0))); }
BENCHMARK(BM_ArenaLevelFrame)->ArgName("opponents")->Arg(1)->Arg(8)->Arg(18)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

// The last level again with a sound device, which a player has and this machine may not: the mixer
// runs and holds the clips the level plays.
void BM_ArenaLevelFrameWithSound(benchmark::State& state) {
    SoundDevice device;
    playArenaFrames(state, 30, int(state.range(0)));
}
BENCHMARK(BM_ArenaLevelFrameWithSound)->ArgName("opponents")->Arg(18)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

void BM_ArenaLevelOneFrame(benchmark::State& state) { playArenaFrames(state, 1, -1); }
BENCHMARK(BM_ArenaLevelOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

} // namespace
#endif
