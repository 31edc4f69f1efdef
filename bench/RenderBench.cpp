// Frame cost of the window backend on this machine's renderer at 1280x720: the last arena level with
// 1, 8 or all of its opponents on the floor (the argument; 18 asks for more than its 14, so all come),
// and the first level as it is played. Targets on a software rasteriser: 60 frames a second on the
// last level with the main thread under 8 ms and peak memory under 150 MB (with a sound device too:
// BM_ArenaLevelFrameWithSound), 120 on the first, and 60 with the last level split for two
// (BM_TwoPlayerArenaFrame: side by side and one above the other, both players in the fight).
// Each run plays the same 600 frames from the same seed, so figures of two builds compare. Drawn
// offscreen; with BRAKESTORM_BENCH_WINDOW=1 (under xvfb-run, say) into a real window, presenting
// included. The graphics preset is the one the game picks at its first start on this machine (a
// software rasteriser gets its own); BRAKESTORM_BENCH_PRESET=N measures preset N instead (3 is "High").
// The render scale adapts to the frame time as in the game where the game would let it (a software
// rasteriser's default), and the scale it ends on is reported; BRAKESTORM_BENCH_ADAPT=0 holds the preset's.
// BRAKESTORM_BENCH_SIZE=1920x1080 draws at another size than 1280x720, BRAKESTORM_BENCH_CAP=144 sets the
// frame cap the governor aims at. Beside the mean, each run reports its 99th percentile and worst frame.
// BM_ArenaLevelLeavingOut plays the last level with all its opponents once with everything and once
// without each kind of draw (the argument: DrawKind), at the preset's steady scale, for the table of
// what each kind costs in docs/render.md.
#ifdef BRAKESTORM_HAVE_DESKTOP
#include "BenchFigures.hpp"
#include "../tests/support/TwoSeatArena.hpp"
#include "MemoryWatch.hpp"
#include "engine/backend/desktop/DesktopWindow.hpp"
#include "engine/backend/desktop/DriverClock.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/prefs/Prefs.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/vehicles/GroundShadow.hpp"
#include "vehicle/TruckController.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/level/LevelBaseTask.hpp"
#include "game/presentation/SplitScreen.hpp"
#include "game/vehicles/HealthScript.hpp"
#include "game/scenes/GameScenes.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/QualityHandler.hpp"
#include "engine/platform/QualitySettings.hpp"
#include "game/shell/LevelRequest.hpp"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kFrames = 600;

// A switch of the benchmark's own: the variable set to 1.
bool switchedOn(const char* name) {
    const char* v = std::getenv(name);
    return v && std::strcmp(v, "1") == 0;
}

bool inRealWindow() { return switchedOn("BRAKESTORM_BENCH_WINDOW"); }

bool adapting() {
    const char* v = std::getenv("BRAKESTORM_BENCH_ADAPT");
    return !v || std::strcmp(v, "0") != 0;
}

// What BM_ArenaLevelLeavingOut leaves out of the frame.
enum class DrawKind { Nothing, Ground, WallsAndScenery, Sky, Trucks, Shadows, SmokeAndFire, Interface, Everything, Count };

// Sorts a mesh renderer into its kind of draw, once per renderer: a truck's own pieces; its shadow and
// the light it throws on the ground (the see-through and additive pieces it carries); the ground (still
// pieces under half a metre tall: floors, pads, a course's road, merged or not); the rest is walls and
// scenery. The sky's meshes are left out with the sky.
class DrawSorter {
public:
    explicit DrawSorter(DrawKind out) : out_(out) {}
    bool leaveOut(const engine::MeshRenderer& r) {
        auto [it, fresh] = kinds_.try_emplace(&r, DrawKind::Nothing);
        if (fresh) it->second = kindOf(r);
        return out_ == DrawKind::Everything || it->second == out_;
    }

private:
    static DrawKind kindOf(const engine::MeshRenderer& r) {
        for (auto* t = &r.transform(); t; t = t->parent())
            if (t->gameObject().getComponent<vehicle::TruckController>()) {
                bool onGround = r.gameObject().getComponent<game::GroundShadow>() ||
                                r.material->shading == engine::Shading::Transparent || r.material->shading == engine::Shading::Additive;
                return onGround ? DrawKind::Shadows : DrawKind::Trucks;
            }
        const auto* f = r.filter();
        if (f && f->mesh) {
            const auto& b = f->mesh->bounds();
            glm::vec3 size = (b.max - b.min) * r.transform().lossyScale();
            if (size.y < 0.5f && std::max(size.x, size.z) > 4.0f) return DrawKind::Ground;
        }
        return DrawKind::WallsAndScenery;
    }

    DrawKind out_;
    std::unordered_map<const engine::MeshRenderer*, DrawKind> kinds_;
};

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

// Two players: a second seat beside the first in a one-player level, or the game's own co-op match.
struct TwoPlayers {
    game::SplitLayout layout;
    bool match = false;
};

// Plays arena `level` from its objective on, `opponents` of them on the floor (all the level's own
// when negative), and reports the frame's cost; `twoPlayers` seats a second player beside the first, the
// window shared as it says, or plays the level as a co-op match from its first wave on.
void playArenaFrames(benchmark::State& state, int level, int opponents, DrawKind leaveOut = DrawKind::Nothing,
                     bool costTable = false, std::optional<TwoPlayers> twoPlayers = std::nullopt) {
    bench::MemoryWatch memory;
    engine::Runtime::reset();
    engine::Prefs::deleteAll();
    engine::Random::seed(1);
    engine::DesktopOptions o;
    o.offscreen = !inRealWindow();
    if (const char* size = std::getenv("BRAKESTORM_BENCH_SIZE"); size && std::sscanf(size, "%dx%d", &o.width, &o.height) != 2) {
        state.SkipWithError("BRAKESTORM_BENCH_SIZE is WIDTHxHEIGHT");
        return;
    }
    // A table of costs compares frames at one scale.
    o.adaptiveScale = adapting() && !costTable;
    // The frame cap the governor holds the frame to (as a player's setting would; the benchmark itself
    // never waits): BRAKESTORM_BENCH_CAP=144 for a 144 Hz display; unset, the game's default, vsync.
    if (const char* cap = std::getenv("BRAKESTORM_BENCH_CAP")) engine::Screen::setFrameCap(std::atoi(cap));
    engine::DesktopWindow window(o);
    if (!window.init()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    engine::Runtime::setBackend(&window);
    pickPreset();
    game::registerGameScenes();
    // Both players hold out, so the fight goes on through every measured frame.
    auto holdOut = [](const std::vector<engine::GameObject*>& trucks) {
        for (auto* truck : trucks)
            if (auto* health = truck ? truck->getComponent<game::HealthScript>() : nullptr)
                health->startingHealth = health->currentHealth = 1e9f;
    };
    if (twoPlayers && twoPlayers->match) {
        // The match's setup as the 2 PLAYERS screen saves it: co-op on the level, every level open.
        engine::Prefs::setInt(game::Constant::level, game::Constant::kArenaLevels + 1);
        engine::Prefs::setInt("TwoPlayerKind", 1);
        engine::Prefs::setInt("TwoPlayerLevel", level);
        engine::Prefs::setInt("DesktopSplitLayout", int(twoPlayers->layout));
        engine::SceneManager::loadScene("GamePlayTwo");
        engine::SceneManager::applyPending();
        auto& scene = *engine::SceneManager::activeScene();
        std::vector<engine::GameObject*> trucks{scene.findByName("Player1"), scene.findByName("Player2")};
        holdOut(trucks);
        // Through the garage intro and the countdown (not drawn) to the first wave on the floor.
        engine::Runtime::setBackend(nullptr);
        for (int i = 0; i < 60 * 20 && engine::findAllWithTag("Enemy").empty(); ++i) engine::Runtime::step(1 / 60.0f);
        for (int i = 0; i < 60 * 4; ++i) engine::Runtime::step(1 / 60.0f);
    } else {
        game::LevelRequest::submit({game::PlayMode::Arena, level});
        engine::SceneManager::loadScene("GamePlay");
        engine::SceneManager::applyPending();
        if (twoPlayers) {
            auto arena = testing_support::seatTwoPlayers(*engine::SceneManager::activeScene(), twoPlayers->layout);
            holdOut({arena.trucks.begin(), arena.trucks.end()});
        }
        // Through the opening cut scene (not drawn, to get there sooner) to the objective, closed.
        engine::Runtime::setBackend(nullptr);
        auto objectiveUp = [] {
            auto* hud = engine::findObjectOfType<game::GamePlayHud>();
            return hud && hud->Objectivedialog && hud->Objectivedialog->activeInHierarchy();
        };
        for (int i = 0; i < 60 * 60 && !objectiveUp(); ++i) engine::Runtime::step(1 / 60.0f);
        if (auto* hud = engine::findObjectOfType<game::GamePlayHud>()) hud->CloseObjectiveDialog();
    }
    engine::Runtime::setBackend(&window);
    if (opponents >= 0) bringOpponentsOn(opponents);
    DrawSorter sorter(leaveOut);
    engine::DrawLeaveOut out;
    const bool all = leaveOut == DrawKind::Everything;
    out.sky = all || leaveOut == DrawKind::Sky;
    out.particles = all || leaveOut == DrawKind::SmokeAndFire;
    out.interface = all || leaveOut == DrawKind::Interface;
    if (all || leaveOut == DrawKind::Ground || leaveOut == DrawKind::WallsAndScenery || leaveOut == DrawKind::Trucks ||
        leaveOut == DrawKind::Shadows)
        out.meshes = [&sorter](const engine::MeshRenderer& r) { return sorter.leaveOut(r); };
    window.leaveOut(std::move(out));
    for (int i = 0; i < 120; ++i) engine::Runtime::step(1 / 60.0f);

    // The main thread's CPU time per frame, and with BRAKESTORM_BENCH_DRIVER_SPLIT=1 the part of it
    // outside GL calls (the game step and the renderer's own work), which reads the thread's clock
    // around every draw and so adds to the figure; a software rasteriser's worker threads count only
    // in the whole process's.
    const bool split = switchedOn("BRAKESTORM_BENCH_DRIVER_SPLIT");
    engine::DriverClock::setCounting(split);
    double cpuMs = 0, ownMs = 0, drawCalls = 0, triangles = 0;
    long frames = 0;
    std::vector<double> frameMs;
    frameMs.reserve(kFrames);
    double process0 = bench::processCpuMs();
    for (auto _ : state) {
        const double wall0 = bench::wallMs();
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
        frameMs.push_back(bench::wallMs() - wall0);
        ++frames;
    }
    state.counters["p99_frame_ms"] = bench::percentile(frameMs, 0.99);
    state.counters["worst_frame_ms"] = bench::percentile(frameMs, 1.0);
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
    state.counters["render_scale"] = window.renderScale();
    state.counters["scale_changes"] = window.renderScaleChanges();
    state.counters["goal_fps"] = window.governorGoalFps();
    state.counters["left_out"] = int(leaveOut);
    // 1 when the mixer plays on a device (a real one, or the disk driver), not on SDL's dummy driver.
    const char* driver = SDL_GetCurrentAudioDriver();
    state.counters["sound_device"] = driver && std::strcmp(driver, "dummy") != 0 ? 1 : 0;
    memory.report(state);
    engine::SceneManager::reset();
    engine::Runtime::reset();
    engine::Runtime::setBackend(nullptr);
    window.leaveOut({});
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

// The last level with all its opponents, leaving out one kind of draw (0: none, 1 the ground, 2 walls
// and scenery, 3 the sky, 4 trucks, 5 their shadows and light on the ground, 6 smoke and fire, 7 the
// interface, 8 all of them: what is left is the game's step, the clears and the scaling up); the
// all-threads CPU a frame against the run with nothing left out is what that kind costs.
void BM_ArenaLevelLeavingOut(benchmark::State& state) { playArenaFrames(state, 30, 18, DrawKind(state.range(0)), true); }
BENCHMARK(BM_ArenaLevelLeavingOut)->ArgName("left_out")->DenseRange(0, int(DrawKind::Count) - 1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

// Two players on the last level, side by side (0) or one above the other (1), every opponent on the
// floor: the target is 60 frames a second on a software rasteriser.
void BM_TwoPlayerArenaFrame(benchmark::State& state) {
    playArenaFrames(state, 30, 18, DrawKind::Nothing, false, TwoPlayers{game::SplitLayout(state.range(0))});
}
BENCHMARK(BM_TwoPlayerArenaFrame)->ArgName("stacked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

// The game's own match for two: co-op on the last level, its first wave on the floor, both players
// holding out, side by side (0) or one above the other (1), with the match's own HUD.
void BM_TwoPlayerMatchFrame(benchmark::State& state) {
    playArenaFrames(state, 30, -1, DrawKind::Nothing, false, TwoPlayers{game::SplitLayout(state.range(0)), true});
}
BENCHMARK(BM_TwoPlayerMatchFrame)->ArgName("stacked")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

void BM_ArenaLevelOneFrame(benchmark::State& state) { playArenaFrames(state, 1, -1); }
BENCHMARK(BM_ArenaLevelOneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kFrames);

} // namespace
#endif
