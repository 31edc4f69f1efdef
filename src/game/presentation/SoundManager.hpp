#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Component.hpp"

namespace engine {
class AudioSource;
class Scene;
class Wiring;
} // namespace engine

namespace game {

// Plays the game's short sounds by id (the ids are listed in SoundId.hpp), the two fixed cues and
// the music. Its object (tag "Sound") is kept across scenes from its first start; a manager that
// arrives later with another scene drops itself and passes its calls on to the kept one, so a scene
// reference to it stays usable.
class SoundManager : public engine::Component {
public:
    // Builds the manager's object "SoundManager" (tag "Sound") with its sources and the sound bank's
    // clips, as every scene that plays sounds carries it.
    static SoundManager* createIn(engine::Scene& scene);
    // The manager kept across scenes, or null before the first one woke.
    static SoundManager* kept();

    // Clips.
    engine::AudioClipPtr DogAttack1Sound, DogAttack2Sound, levelSuccessSound, levelFailSound, levelFail2Sound, Rain,
        Drinking, Eating, DerCutScene, buttonClickSound, DogRunningSound, DogWalkSound, DogGotHitSound, DogJumpSound,
        DogdeathSound, LevelUp, DogPuppiesSound, DogMeetfriendSound, HenDyingSound, RabbitDyingSound, SheepDyingSound,
        StagDyingSound, ZebraDyingSound, CowDyingSound, CrocoDileDyingSound, BearDyingSound, FoxDyingSound,
        WolfDyingSound, LionDyingSound, ElephantDyingSound, PnatherDyingSound, RhinoDyingSound, CowAttackSound,
        CrocoDileAttackSound, BearAttackSound, FoxAttackSound, WolfAttackSound, LionAttackSound, ElephantAttackSound,
        PnatherAttackSound, RhinoAttackSound, TypingSound, coinsSound, menuMusic, gamePlayMusic;

    // Sources.
    engine::AudioSource* nextOpponent = nullptr;
    engine::AudioSource* starsound = nullptr;
    engine::AudioSource* SoundAudioSource = nullptr;
    engine::AudioSource* SoundAudioSourceAnimal = nullptr;
    engine::AudioSource* SoundAudioHit1 = nullptr;
    engine::AudioSource* SoundAudioHit2 = nullptr;
    engine::AudioSource* SoundAudioGotHit = nullptr;
    engine::AudioSource* SoundAudioDeath = nullptr;
    engine::AudioSource* SoundJump = nullptr;
    engine::AudioSource* MusicAudioSource = nullptr;

    int mSoundPreviousID = 0;
    int mSoundCurrentID = 0;
    bool isTimeStopped = false;
    bool isTimeStarted = false;

    void PlaySound(int pSoundID);
    void PlayMusic(int pMusicID);
    void StopMusic();
    void StopSound();
    void StartMusic();
    void StartSound();
    void changeVolume();
    void NextOpponent();
    void StarSound();

    // True for a manager that found another one already kept and dropped itself.
    bool dropped() const { return dropped_; }

    void awake() override;
    void start() override;
    void onDestroy() override;

    void requiredReferences(engine::Wiring& wiring) const override;

private:
    engine::Routine PlaySoundWithDelay(engine::AudioSource* Sound, engine::AudioClipPtr pSound, float pDelay,
                                       bool pLooped, float pPitch);
    // The manager that does the work: this one, or the kept one when this one was dropped.
    SoundManager* self();

    bool dropped_ = false;
};

} // namespace game
