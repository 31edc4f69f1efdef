#include "game/presentation/SoundManager.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Wiring.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/presentation/SoundBank.hpp"
#include "game/presentation/SoundId.hpp"
#include "game/shell/Constant.hpp"

#include <array>
#include <utility>

namespace game {
namespace {

using Clip = engine::AudioClipPtr SoundManager::*;
using Source = engine::AudioSource* SoundManager::*;

// One table row. Clip and source are pointers to members, so the table is constant and shared by
// every manager; PlaySound() resolves them on its own object at the moment of the call. A new id
// needs its row at the same position, since a row left out at the end would hold null member
// pointers.
struct SoundRow {
    bool stop;
    Clip clip;
    Source source;
    float volume;
    bool loop;
    float delay;
};

// Loop and delay default to a sound played once without extra waiting. Drinking, for example,
// gives false and 2.0f, so it plays once, two seconds after the call.
constexpr SoundRow play(Clip c, Source s, float volume, bool loop = false, float delay = 0.0f) {
    return {false, c, s, volume, loop, delay};
}
// The clip is a null member pointer here, so it must not be dereferenced; PlaySound() leaves a
// stop row before it reads the clip.
constexpr SoundRow stop(Source s) { return {true, nullptr, s, 0.0f, false, 0.0f}; }

using M = SoundManager;
// Rows on the same source share its clip, loop flag and volume, so a later sound takes the source
// over from an earlier one. The dog's attack, hit, jump and death have sources of their own and
// can sound over the effects.
constexpr Source Fx = &M::SoundAudioSource;
constexpr Source Animal = &M::SoundAudioSourceAnimal;

// Index = sound id (sounds::Id).
constexpr std::array<SoundRow, sounds::Count> kSounds = {{
    play(&M::buttonClickSound, Fx, 0.5f),                 // ButtonClick
    play(&M::levelSuccessSound, Fx, 1.0f, true),          // LevelSuccessLoop
    play(&M::levelFailSound, Fx, 1.0f),                   // LevelFailed
    play(&M::coinsSound, Fx, 0.1f),                       // CoinTick
    play(&M::DogAttack2Sound, &M::SoundAudioHit2, 0.6f),  // DogAttack
    play(&M::DogGotHitSound, &M::SoundAudioGotHit, 0.6f), // DogGotHit
    play(&M::DogRunningSound, Fx, 0.6f, true),            // DogRunningLoop
    play(&M::DogWalkSound, Fx, 0.6f, true),               // DogWalkLoop
    play(&M::DogJumpSound, &M::SoundJump, 1.0f),          // DogJump
    play(&M::DogdeathSound, &M::SoundAudioDeath, 1.0f),   // DogDeath
    play(&M::LevelUp, Fx, 1.0f),                          // LevelUp
    stop(Fx),                                             // StopEffects
    play(&M::LevelUp, Fx, 1.0f, true),                    // LevelUpLoop
    play(&M::DogMeetfriendSound, Fx, 1.0f),               // DogMeetFriend
    play(&M::HenDyingSound, Animal, 1.0f),                // HenDying
    play(&M::RabbitDyingSound, Animal, 1.0f),             // RabbitDying
    play(&M::SheepDyingSound, Animal, 1.0f),              // SheepDying
    play(&M::StagDyingSound, Animal, 1.0f),               // StagDying
    play(&M::ZebraDyingSound, Animal, 1.0f),              // ZebraDying
    play(&M::CowDyingSound, Animal, 1.0f),                // CowDying
    play(&M::CrocoDileDyingSound, Animal, 1.0f),          // CrocodileDying
    play(&M::BearDyingSound, Animal, 1.0f),               // BearDying
    play(&M::FoxDyingSound, Animal, 1.0f),                // FoxDying
    play(&M::WolfDyingSound, Animal, 1.0f),               // WolfDying
    play(&M::LionDyingSound, Animal, 1.0f),               // LionDying
    play(&M::ElephantDyingSound, Animal, 1.0f),           // ElephantDying
    play(&M::PnatherDyingSound, Animal, 1.0f),            // PantherDying
    play(&M::RhinoDyingSound, Animal, 1.0f),              // RhinoDying
    play(&M::CowAttackSound, Animal, 1.0f),               // CowAttack
    play(&M::CrocoDileAttackSound, Animal, 1.0f),         // CrocodileAttack
    play(&M::BearAttackSound, Animal, 1.0f),              // BearAttack
    play(&M::FoxAttackSound, Animal, 1.0f),               // FoxAttack
    play(&M::WolfAttackSound, Animal, 1.0f),              // WolfAttack
    play(&M::LionAttackSound, Animal, 1.0f),              // LionAttack
    play(&M::ElephantAttackSound, Animal, 1.0f),          // ElephantAttack
    play(&M::PnatherAttackSound, Animal, 1.0f),           // PantherAttack
    play(&M::RhinoAttackSound, Animal, 1.0f),             // RhinoAttack
    stop(Animal),                                         // StopAnimals
    stop(&M::SoundAudioDeath),                            // StopDeath
    play(&M::levelFail2Sound, Fx, 1.0f),                  // LevelFailedAgain
    play(&M::Rain, Fx, 1.0f),                             // Rain
    play(&M::Drinking, Fx, 1.0f, false, 2.0f),            // Drinking
    play(&M::Eating, Fx, 1.0f, false, 1.5f),              // Eating
    play(&M::DerCutScene, Fx, 1.0f, false, 1.0f),         // GarageOpening
    play(&M::TypingSound, Fx, 0.5f),                      // Typing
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

// Does not own the manager and may outlast it, so read it through kept(), which checks that the
// object is still alive.
SoundManager* keptManager = nullptr;

} // namespace

SoundManager* SoundManager::kept() { return engine::alive(keptManager) ? keptManager : nullptr; }

// The order matters: the clip fields must be filled before the three cues are prepared from them,
// and the sources hang below the manager's object, so that object comes first.
SoundManager* SoundManager::createIn(engine::Scene& scene) {
    auto* obj = scene.createObject("SoundManager");
    obj->tag = "Sound";
    auto* m = obj->addComponent<SoundManager>();
    // The bank returns null for a name it does not know, so a misspelt entry in kClipFields leaves
    // its field null.
    for (const auto& [name, field] : kClipFields) m->*field = SoundBank::clip(name);
    // Only the interface's cues are made ahead, as they are heard the moment the player acts; the rest
    // (most of the table is never played in an arena, the music alone is 1.5 MB) are made when first
    // played, a few milliseconds on the mixer's worker.
    for (Clip cue : {&M::buttonClickSound, &M::TypingSound, &M::coinsSound}) engine::AudioSystem::prepare(m->*cue);
    // Interface and music sources keep playing over a paused level.
    auto source = [&](const char* name, bool overPause) {
        // A child object per source, so that every source has its own clip, volume and loop flag.
        auto* s = scene.createObject(name, obj)->addComponent<engine::AudioSource>();
        s->ignoreListenerPause = overPause;
        return s;
    };
    m->nextOpponent = source("nextOpponent", false);
    // The two fixed cues get their clips here because they have no row in kSounds; NextOpponent()
    // and StarSound() just play what the source holds.
    m->nextOpponent->clip = SoundBank::clip("NextOpponent");
    m->starsound = source("starsound", true);
    m->starsound->clip = SoundBank::clip("StarSound");
    // The sources named in kSounds start without a clip; PlaySoundWithDelay() sets one each time
    // it plays.
    m->SoundAudioSource = source("SoundAudioSource", true);
    m->SoundAudioSourceAnimal = source("SoundAudioSourceAnimal", false);
    m->SoundAudioHit1 = source("SoundAudioHit1", false);
    m->SoundAudioHit2 = source("SoundAudioHit2", false);
    m->SoundAudioGotHit = source("SoundAudioGotHit", false);
    m->SoundAudioDeath = source("SoundAudioDeath", false);
    m->SoundJump = source("SoundJump", false);
    m->MusicAudioSource = source("MusicAudioSource", true);
    // Set once here, as PlayMusic() changes the clip, mute and volume but leaves the loop flag
    // alone.
    m->MusicAudioSource->loop = true;
    m->MusicAudioSource->group = engine::AudioGroup::Music;
    return m;
}

// The first manager to wake becomes the kept one. A later one sets dropped_ before it asks for its
// destruction, so that start() and any call still made on it know to step aside.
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
    // A dropped manager must not be marked to survive the scene change, or two of them would live
    // on.
    if (dropped_) return;
    engine::SceneManager::dontDestroyOnLoad(&gameObject());
    engine::Prefs::save();
}

void SoundManager::onDestroy() {
    // The check matters when a dropped manager is destroyed: clearing the pointer then would lose
    // the kept one, which is still working.
    if (keptManager == this) keptManager = nullptr;
}

// Null when this manager was dropped and the kept one is gone since, so callers test the result
// before using it.
SoundManager* SoundManager::self() {
    if (!dropped_) return this;
    return kept();
}

// Plays or stops by table row. PlaySound(3), CoinTick, for example, puts coinsSound on
// SoundAudioSource at volume 0.1, not looped and with no delay, so it starts on the next frame.
void SoundManager::PlaySound(int pSoundID) {
    auto* m = self();
    // The kept manager is never a dropped one, so its self() returns itself and the call is passed
    // on at most once.
    if (m != this) {
        if (m) m->PlaySound(pSoundID);
        return;
    }
    // Comes before the ids are recorded, so a call turned away here leaves the previous and
    // current id as they were.
    if (Constant::GetSoundStatus()) return;
    mSoundPreviousID = mSoundCurrentID;
    mSoundCurrentID = pSoundID;
    // Valid ids run from 0 to Count - 1, that is 0 to 44. An id outside is still recorded above
    // but must not index the table.
    if (pSoundID < 0 || pSoundID >= int(kSounds.size())) return;
    if (pSoundID == 0) isTimeStarted = true;
    const SoundRow& row = kSounds[size_t(pSoundID)];
    engine::AudioSource* source = this->*row.source;
    if (!source) return;
    // Stops take effect within the call, unlike plays, which wait at least a frame. This branch
    // must stay ahead of the routine, because a stop row has no clip member to read.
    if (row.stop) {
        source->stop();
        return;
    }
    startRoutine(PlaySoundWithDelay(source, this->*row.clip, row.delay, row.loop, row.volume));
}

// Takes the clip by value, so the routine holds its own reference while it waits, whatever happens
// to the manager's field.
engine::Routine SoundManager::PlaySoundWithDelay(engine::AudioSource* Sound, engine::AudioClipPtr pSound, float pDelay,
                                                 bool pLooped, float pPitch) {
    // A zero delay still waits for the next frame, so the source is never changed within the
    // PlaySound() call itself.
    if (pDelay > 0.0f)
        co_await engine::seconds(pDelay);
    else
        co_await engine::nextFrame();
    // The source may have been destroyed during the wait, so it is checked again before it is
    // touched.
    if (!engine::alive(Sound)) co_return;
    Sound->clip = std::move(pSound);
    Sound->loop = pLooped;
    // The last argument is the volume; the source's pitch stays as it is.
    Sound->volume = pPitch;
    Sound->play();
}

// 0 chooses the menu music and 1 the gameplay music; with another id the current music goes on
// untouched. Mute and volume are reset so that earlier changes to the source do not carry over.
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

// Stores the choice only, 1 meaning off; the music source is not touched here.
void SoundManager::StopMusic() {
    engine::Prefs::setInt("MusicStatus", 1);
    engine::Prefs::save();
}

// Plays the clip that PlayMusic() last put on the source, then stores 0, meaning on. The
// preference is written even when there is no manager or source to play.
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

// Sets no volume itself; it writes out the preferences set before the call.
void SoundManager::changeVolume() { engine::Prefs::save(); }

// Plays at once on its own source, without the table, the one-frame wait or the sound status check
// of PlaySound().
void SoundManager::NextOpponent() {
    auto* m = self();
    if (m && m->nextOpponent) m->nextOpponent->play();
}

void SoundManager::StarSound() {
    auto* m = self();
    if (m && m->starsound) m->starsound->play();
}

void SoundManager::requiredReferences(engine::Wiring& wiring) const {
    wiring.need("nextOpponent", nextOpponent)
        .need("starsound", starsound)
        .need("SoundAudioSource", SoundAudioSource)
        .need("SoundAudioSourceAnimal", SoundAudioSourceAnimal)
        .need("SoundAudioHit1", SoundAudioHit1)
        .need("SoundAudioHit2", SoundAudioHit2)
        .need("SoundAudioGotHit", SoundAudioGotHit)
        .need("SoundAudioDeath", SoundAudioDeath)
        .need("SoundJump", SoundJump)
        .need("MusicAudioSource", MusicAudioSource);
}

} // namespace game
