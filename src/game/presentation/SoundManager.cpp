#include "game/presentation/SoundManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/presentation/SoundBank.hpp"
#include "game/shell/Constant.hpp"

#include <array>
#include <utility>

namespace game {
namespace {

using Clip = engine::AudioClipPtr SoundManager::*;
using Source = engine::AudioSource* SoundManager::*;

struct SoundRow {
    bool stop;
    Clip clip;
    Source source;
    float volume;
    bool loop;
    float delay;
};

constexpr SoundRow play(Clip c, Source s, float volume, bool loop = false, float delay = 0.0f) {
    return {false, c, s, volume, loop, delay};
}
constexpr SoundRow stop(Source s) { return {true, nullptr, s, 0.0f, false, 0.0f}; }

using M = SoundManager;
constexpr Source Fx = &M::SoundAudioSource;
constexpr Source Animal = &M::SoundAudioSourceAnimal;

// Index = sound id.
constexpr std::array<SoundRow, 45> kSounds = {{
    play(&M::buttonClickSound, Fx, 0.5f),                     // 0 every button
    play(&M::levelSuccessSound, Fx, 1.0f, true),              // 1
    play(&M::levelFailSound, Fx, 1.0f),                       // 2 level failed
    play(&M::coinsSound, Fx, 0.1f),                           // 3 coin count-up
    play(&M::DogAttack2Sound, &M::SoundAudioHit2, 0.6f),      // 4
    play(&M::DogGotHitSound, &M::SoundAudioGotHit, 0.6f),     // 5
    play(&M::DogRunningSound, Fx, 0.6f, true),                // 6
    play(&M::DogWalkSound, Fx, 0.6f, true),                   // 7
    play(&M::DogJumpSound, &M::SoundJump, 1.0f),              // 8
    play(&M::DogdeathSound, &M::SoundAudioDeath, 1.0f),       // 9
    play(&M::LevelUp, Fx, 1.0f),                              // 10
    stop(Fx),                                                 // 11
    play(&M::LevelUp, Fx, 1.0f, true),                        // 12
    play(&M::DogMeetfriendSound, Fx, 1.0f),                   // 13
    play(&M::HenDyingSound, Animal, 1.0f),                    // 14
    play(&M::RabbitDyingSound, Animal, 1.0f),                 // 15
    play(&M::SheepDyingSound, Animal, 1.0f),                  // 16
    play(&M::StagDyingSound, Animal, 1.0f),                   // 17
    play(&M::ZebraDyingSound, Animal, 1.0f),                  // 18
    play(&M::CowDyingSound, Animal, 1.0f),                    // 19
    play(&M::CrocoDileDyingSound, Animal, 1.0f),              // 20
    play(&M::BearDyingSound, Animal, 1.0f),                   // 21
    play(&M::FoxDyingSound, Animal, 1.0f),                    // 22
    play(&M::WolfDyingSound, Animal, 1.0f),                   // 23
    play(&M::LionDyingSound, Animal, 1.0f),                   // 24
    play(&M::ElephantDyingSound, Animal, 1.0f),               // 25
    play(&M::PnatherDyingSound, Animal, 1.0f),                // 26
    play(&M::RhinoDyingSound, Animal, 1.0f),                  // 27
    play(&M::CowAttackSound, Animal, 1.0f),                   // 28
    play(&M::CrocoDileAttackSound, Animal, 1.0f),             // 29
    play(&M::BearAttackSound, Animal, 1.0f),                  // 30
    play(&M::FoxAttackSound, Animal, 1.0f),                   // 31
    play(&M::WolfAttackSound, Animal, 1.0f),                  // 32
    play(&M::LionAttackSound, Animal, 1.0f),                  // 33
    play(&M::ElephantAttackSound, Animal, 1.0f),              // 34
    play(&M::PnatherAttackSound, Animal, 1.0f),               // 35
    play(&M::RhinoAttackSound, Animal, 1.0f),                 // 36
    stop(Animal),                                             // 37
    stop(&M::SoundAudioDeath),                                // 38
    play(&M::levelFail2Sound, Fx, 1.0f),                      // 39
    play(&M::Rain, Fx, 1.0f),                                 // 40
    play(&M::Drinking, Fx, 1.0f, false, 2.0f),                // 41
    play(&M::Eating, Fx, 1.0f, false, 1.5f),                  // 42
    play(&M::DerCutScene, Fx, 1.0f, false, 1.0f),             // 43 garage opening
    play(&M::TypingSound, Fx, 0.5f),                          // 44 typed texts
}};

// Clip fields filled from the sound bank, by the field's name.
const std::pair<const char*, Clip> kClipFields[] = {
    {"DogAttack1Sound", &M::DogAttack1Sound}, {"DogAttack2Sound", &M::DogAttack2Sound},
    {"levelSuccessSound", &M::levelSuccessSound}, {"levelFailSound", &M::levelFailSound},
    {"levelFail2Sound", &M::levelFail2Sound}, {"Rain", &M::Rain}, {"Drinking", &M::Drinking}, {"Eating", &M::Eating},
    {"DerCutScene", &M::DerCutScene}, {"buttonClickSound", &M::buttonClickSound},
    {"DogRunningSound", &M::DogRunningSound}, {"DogWalkSound", &M::DogWalkSound},
    {"DogGotHitSound", &M::DogGotHitSound}, {"DogJumpSound", &M::DogJumpSound}, {"DogdeathSound", &M::DogdeathSound},
    {"LevelUp", &M::LevelUp}, {"DogPuppiesSound", &M::DogPuppiesSound}, {"DogMeetfriendSound", &M::DogMeetfriendSound},
    {"HenDyingSound", &M::HenDyingSound}, {"RabbitDyingSound", &M::RabbitDyingSound},
    {"SheepDyingSound", &M::SheepDyingSound}, {"StagDyingSound", &M::StagDyingSound},
    {"ZebraDyingSound", &M::ZebraDyingSound}, {"CowDyingSound", &M::CowDyingSound},
    {"CrocoDileDyingSound", &M::CrocoDileDyingSound}, {"BearDyingSound", &M::BearDyingSound},
    {"FoxDyingSound", &M::FoxDyingSound}, {"WolfDyingSound", &M::WolfDyingSound},
    {"LionDyingSound", &M::LionDyingSound}, {"ElephantDyingSound", &M::ElephantDyingSound},
    {"PnatherDyingSound", &M::PnatherDyingSound}, {"RhinoDyingSound", &M::RhinoDyingSound},
    {"CowAttackSound", &M::CowAttackSound}, {"CrocoDileAttackSound", &M::CrocoDileAttackSound},
    {"BearAttackSound", &M::BearAttackSound}, {"FoxAttackSound", &M::FoxAttackSound},
    {"WolfAttackSound", &M::WolfAttackSound}, {"LionAttackSound", &M::LionAttackSound},
    {"ElephantAttackSound", &M::ElephantAttackSound}, {"PnatherAttackSound", &M::PnatherAttackSound},
    {"RhinoAttackSound", &M::RhinoAttackSound}, {"TypingSound", &M::TypingSound}, {"coinsSound", &M::coinsSound},
    {"menuMusic", &M::menuMusic}, {"gamePlayMusic", &M::gamePlayMusic},
};

SoundManager* keptManager = nullptr;

} // namespace

SoundManager* SoundManager::kept() { return engine::alive(keptManager) ? keptManager : nullptr; }

SoundManager* SoundManager::createIn(engine::Scene& scene) {
    auto* obj = scene.createObject("SoundManager");
    obj->tag = "Sound";
    auto* m = obj->addComponent<SoundManager>();
    for (const auto& [name, field] : kClipFields) {
        m->*field = SoundBank::clip(name);
        engine::AudioSystem::prepare(m->*field);
    }
    // Interface and music sources keep playing over a paused level.
    auto source = [&](const char* name, bool overPause) {
        auto* s = scene.createObject(name, obj)->addComponent<engine::AudioSource>();
        s->ignoreListenerPause = overPause;
        return s;
    };
    m->nextOpponent = source("nextOpponent", false);
    m->nextOpponent->clip = SoundBank::clip("NextOpponent");
    m->starsound = source("starsound", true);
    m->starsound->clip = SoundBank::clip("StarSound");
    m->SoundAudioSource = source("SoundAudioSource", true);
    m->SoundAudioSourceAnimal = source("SoundAudioSourceAnimal", false);
    m->SoundAudioHit1 = source("SoundAudioHit1", false);
    m->SoundAudioHit2 = source("SoundAudioHit2", false);
    m->SoundAudioGotHit = source("SoundAudioGotHit", false);
    m->SoundAudioDeath = source("SoundAudioDeath", false);
    m->SoundJump = source("SoundJump", false);
    m->MusicAudioSource = source("MusicAudioSource", true);
    m->MusicAudioSource->loop = true;
    return m;
}

void SoundManager::awake() {
    if (kept() && kept() != this) {
        // Another scene brought its own manager: step aside so lookups by tag find the kept one.
        dropped_ = true;
        gameObject().tag = "Untagged";
        engine::destroy(&gameObject());
        return;
    }
    keptManager = this;
}

void SoundManager::start() {
    if (dropped_) return;
    engine::SceneManager::dontDestroyOnLoad(&gameObject());
    engine::Prefs::save();
}

void SoundManager::onDestroy() {
    if (keptManager == this) keptManager = nullptr;
}

SoundManager* SoundManager::self() {
    if (!dropped_) return this;
    return kept();
}

void SoundManager::PlaySound(int pSoundID) {
    auto* m = self();
    if (m != this) {
        if (m) m->PlaySound(pSoundID);
        return;
    }
    if (Constant::GetSoundStatus()) return;
    mSoundPreviousID = mSoundCurrentID;
    mSoundCurrentID = pSoundID;
    if (pSoundID < 0 || pSoundID >= int(kSounds.size())) return;
    if (pSoundID == 0) isTimeStarted = true;
    const SoundRow& row = kSounds[size_t(pSoundID)];
    engine::AudioSource* source = this->*row.source;
    if (!source) return;
    if (row.stop) {
        source->stop();
        return;
    }
    startRoutine(PlaySoundWithDelay(source, this->*row.clip, row.delay, row.loop, row.volume));
}

engine::Routine SoundManager::PlaySoundWithDelay(engine::AudioSource* Sound, engine::AudioClipPtr pSound, float pDelay,
                                                 bool pLooped, float pPitch) {
    if (pDelay > 0.0f)
        co_await engine::seconds(pDelay);
    else
        co_await engine::nextFrame();
    if (!engine::alive(Sound)) co_return;
    Sound->clip = std::move(pSound);
    Sound->loop = pLooped;
    // The last argument is the volume; the source's pitch stays as it is.
    Sound->volume = pPitch;
    Sound->play();
}

void SoundManager::PlayMusic(int pMusicID) {
    auto* m = self();
    if (m != this) {
        if (m) m->PlayMusic(pMusicID);
        return;
    }
    if ((pMusicID != 0 && pMusicID != 1) || !MusicAudioSource) return;
    MusicAudioSource->mute = false;
    MusicAudioSource->volume = 1.0f;
    MusicAudioSource->clip = pMusicID == 0 ? menuMusic : gamePlayMusic;
    MusicAudioSource->play();
}

void SoundManager::StopMusic() {
    engine::Prefs::setInt("MusicStatus", 1);
    engine::Prefs::save();
}

void SoundManager::StartMusic() {
    auto* m = self();
    if (m && m->MusicAudioSource) m->MusicAudioSource->play();
    engine::Prefs::setInt("MusicStatus", 0);
    engine::Prefs::save();
}

void SoundManager::StopSound() {
    engine::Prefs::setInt("SoundStatus", 1);
    engine::Prefs::save();
}

void SoundManager::StartSound() {
    engine::Prefs::setInt("SoundStatus", 0);
    engine::Prefs::save();
}

void SoundManager::changeVolume() { engine::Prefs::save(); }

void SoundManager::NextOpponent() {
    auto* m = self();
    if (m && m->nextOpponent) m->nextOpponent->play();
}

void SoundManager::StarSound() {
    auto* m = self();
    if (m && m->starsound) m->starsound->play();
}

} // namespace game
