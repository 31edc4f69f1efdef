/*
 * Times two engine costs separately: stepping a populated scene by one frame, and storing one
 * integer setting. Each case prepares its state before the timed loop and tears it down after it,
 * so the loop holds nothing but the step or the write.
 */
#include "engine/core/GameObject.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

struct Spinner : engine::Component {
    float angle = 0.0f;
    void update() override { angle += 0.5f; }
};
struct Bobber : engine::Component {
    float phase = 0.0f;
    void fixedUpdate() override { phase += 0.02f; }
    // Reads the phase that fixedUpdate advances, so the two callbacks share state across the
    // frame's stages.
    void lateUpdate() override { transform().localPosition.y = phase * 0.001f; }
};

// One headless frame with 1,000 objects carrying two components each (target: under 0.2 ms).
void BM_HeadlessFrame1000Objects(benchmark::State& state) {
    engine::Runtime::reset();
    engine::SceneManager::registerScene("Bench", 0, [](engine::Scene& s) {
        for (int i = 0; i < 1000; ++i) {
            auto* o = s.createObject("Obj" + std::to_string(i));
            o->addComponent<Spinner>();
            o->addComponent<Bobber>();
        }
    });
    engine::SceneManager::loadScene("Bench");
    engine::SceneManager::applyPending();
    // One untimed step first, keeping work done only on a new scene's first frame out of the
    // figure.
    engine::Runtime::step(1.0f / 60.0f);
    for (auto _ : state) engine::Runtime::step(1.0f / 60.0f);
    engine::Runtime::reset();
}
BENCHMARK(BM_HeadlessFrame1000Objects)->Unit(benchmark::kMicrosecond);

// One committed saved-settings write to the file store (target: under 60 us).
void BM_PrefsWrite(benchmark::State& state) {
    namespace fs = std::filesystem;
    // The process id keeps runs going on at the same time out of each other's store.
    fs::path dir = fs::temp_directory_path() / ("prefs-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::Prefs::open(dir.string());
    int i = 0;
    // The value changes every round, so no write repeats the one already stored.
    for (auto _ : state) engine::Prefs::setInt("Coins", ++i);
    engine::Prefs::close();
    fs::remove_all(dir);
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMicrosecond);

} // namespace

