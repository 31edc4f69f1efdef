// From the start of the game to the main menu answering (its Play button shown and pressable), with
// the consent form accepted and the start-up advert closed as soon as they show, headless and in a
// window (offscreen) at 1280x720. The frames in between are run as fast as they compute, so the
// figure is the work done on the way, not the design's waits. Target: under 0.5 s.
#include "BenchFigures.hpp"
#include "MemoryWatch.hpp"
#include "app/ScriptRunner.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/platform/Application.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/scenes/GameScenes.hpp"
#ifdef BRAKESTORM_HAVE_DESKTOP
#include "engine/backend/desktop/DesktopWindow.hpp"
#include "engine/backend/desktop/DriverClock.hpp"
#endif

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace {

using bench::threadCpuMs;

void BM_StartToInteractiveMenu(benchmark::State& state) {
    bench::MemoryWatch memory;
    const bool windowed = state.range(0) == 1;
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Backend> window;
#ifdef BRAKESTORM_HAVE_DESKTOP
    if (windowed) {
        engine::DesktopOptions o;
        o.offscreen = true;
        o.width = 1280;
        o.height = 720;
        window = std::make_unique<engine::DesktopWindow>(o);
        if (!window->init()) {
            state.SkipWithError("no OpenGL context");
            return;
        }
    }
#endif
    if (windowed && !window) {
        state.SkipWithError("built without the window");
        return;
    }
    // Headless the consent form answers itself; in a window the player accepts it.
    const char* script = windowed ? "until-active ConsentForm/Accept 20\ntap ConsentForm/Accept\n"
                                    "until-active TestAdvertClose 20\ntap TestAdvertClose\n"
                                    "until-active menuCanvas/PlayBtn 20\n"
                                  : "until-active TestAdvertClose 20\ntap TestAdvertClose\n"
                                    "until-active menuCanvas/PlayBtn 20\n";
    auto commands = app::ScriptRunner::parse(script).commands;
    double cpuMs = 0, wallMs = 0;
    long frames = 0, runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::path dir = root / std::to_string(runs);
        fs::create_directories(dir);
        engine::Runtime::reset();
        engine::Application::setDataDir(dir.string());
        engine::Prefs::open(dir.string());
        engine::Application::setHeadless(!windowed);
        engine::Runtime::setBackend(window.get());
        state.ResumeTiming();

        double cpu0 = threadCpuMs();
        auto wall0 = std::chrono::steady_clock::now();
        game::registerGameScenes();
        engine::SceneManager::loadScene(0);
        long stepped = 0;
        app::ScriptRunner runner([&] {
            if (window) window->pollEvents();
            engine::Runtime::step(1.0f / 60.0f);
            ++stepped;
        });
        int code = runner.run(commands);
        cpuMs += threadCpuMs() - cpu0;
        wallMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
        frames += stepped;
        ++runs;

        state.PauseTiming();
        if (code != 0) state.SkipWithError(runner.error().c_str());
        engine::SceneManager::reset();
        engine::Runtime::reset();
        engine::Runtime::setBackend(nullptr);
        engine::Prefs::close();
        state.ResumeTiming();
        if (code != 0) break;
    }
    state.counters["wall_ms"] = wallMs / double(std::max(1L, runs));
    state.counters["main_thread_cpu_ms"] = cpuMs / double(std::max(1L, runs));
    state.counters["frames"] = double(frames) / double(std::max(1L, runs));
    memory.report(state);
    if (window) window->shutdown();
    std::error_code ec;
    fs::remove_all(root, ec);
}
BENCHMARK(BM_StartToInteractiveMenu)->ArgName("windowed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
