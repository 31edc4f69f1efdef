#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/presentation/SoundBank.hpp"
#include "vehicle/TruckSounds.hpp"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// One frame (1/60 s) of a busy arena's sound: 16 voices placed around the camera (the music, the
// player's engine, four opponents' engines, the crowd, crashes and explosions going off), mixed and
// through the master stage, as the sound device's thread does it between two frames, plus the game
// thread's update of the voices.
void BM_Mix16VoicesAFrame(benchmark::State& state) {
    engine::Runtime::reset();
    engine::SceneManager::registerScene("Bench", 0, [](engine::Scene& s) {
        // Every one loops, so all sixteen sound however long the benchmark runs.
        auto add = [&](engine::AudioClipPtr clip, glm::vec3 at, bool spatial, bool ducks, engine::AudioGroup group) {
            clip->pcm();
            auto* o = s.createObject(clip->name);
            o->transform.localPosition = at;
            auto* src = o->addComponent<engine::AudioSource>();
            src->clip = clip;
            src->spatial = spatial;
            src->loop = true;
            src->group = group;
            src->ducksMusic = ducks;
            src->pitch = spatial ? 0.9f : 1.0f;
            src->play();
        };
        using engine::AudioGroup;
        add(game::SoundBank::clip("gamePlayMusic"), {}, false, false, AudioGroup::Music);
        add(vehicle::TruckSounds::engineLoop(), {}, false, false, AudioGroup::Effects);
        add(game::SoundBank::clip("Crowd"), {}, false, false, AudioGroup::Effects);
        for (int i = 0; i < 13; ++i) {
            float turn = float(i) * 0.5f, far = 4.0f + 3.0f * float(i);
            glm::vec3 at{far * std::sin(turn), 0.0f, far * std::cos(turn)};
            auto clip = i < 4 ? vehicle::TruckSounds::engineLoop()
                        : i % 3 == 0 ? game::SoundBank::clip("Explosion") : vehicle::TruckSounds::crash();
            add(clip, at, true, i >= 4, AudioGroup::Effects);
        }
    });
    engine::SceneManager::loadScene("Bench");
    engine::SceneManager::applyPending();
    engine::Runtime::step(1.0f / 60.0f);
    engine::AudioMixer mixer(44100);
    const std::optional<engine::AudioListener> ears = engine::AudioListener{};
    mixer.update(ears);
    if (mixer.activeVoices() != 16) state.SkipWithError("not 16 voices");
    std::vector<int16_t> out(735 * 2);
    for (auto _ : state) {
        mixer.update(ears);
        // The device asks in blocks of 1024 frames; a frame's share is 735.
        mixer.render(out.data(), 735);
        benchmark::DoNotOptimize(out.data());
    }
    engine::Runtime::reset();
}
BENCHMARK(BM_Mix16VoicesAFrame)->Unit(benchmark::kMicrosecond);

} // namespace
