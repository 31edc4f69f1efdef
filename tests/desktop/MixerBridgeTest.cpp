#include "engine/audio/AudioSource.hpp"
#include "engine/backend/desktop/MixerBridge.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>


using namespace engine;

namespace {
AudioClipPtr tone(float seconds) {
    // The level is constant: these tests depend on the clip's length, not on its sound.
    auto c = std::make_shared<AudioClip>();
    c->name = "tone";
    c->samples.resize(size_t(seconds * float(c->sampleRate)), AudioClip::toPcm(0.25f));
    return c;
}
} // namespace

class MixerBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::reset();
        // The test machine has no sound card: SDL's dummy driver plays into nothing at real speed.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The driver variable is set before this point because SDL reads it when audio is opened.
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_TRUE(mixer.init());
        // The builder fills engine_ and music_, which stay null until the scene is loaded below.
        SceneManager::registerScene("Audio", 91, [this](Scene& s) {
            engine_ = s.createObject("Engine")->addComponent<AudioSource>();
            engine_->clip = tone(1.0f);
            engine_->loop = true;
            music_ = s.createObject("Music")->addComponent<AudioSource>();
            music_->clip = tone(1.0f);
            music_->ignoreListenerPause = true;
        });
        SceneManager::loadScene("Audio");
        SceneManager::applyPending();
    }
    void TearDown() override {
        // The mixer is shut down while SDL is still running, so SDL_Quit() comes last.
        Runtime::reset();
        mixer.shutdown();
        SDL_Quit();
    }
    void frame() {
        Runtime::step(1 / 60.0f);
        mixer.sync();
    }
    MixerBridge mixer;
    AudioSource* engine_ = nullptr;
    AudioSource* music_ = nullptr;
};

TEST_F(MixerBridgeTest, EachPlayingSourceHasAChannelUntilItStops) {
    frame();
    EXPECT_EQ(mixer.activeChannels(), 0);
    engine_->play();
    music_->play();
    frame();
    EXPECT_EQ(mixer.activeChannels(), 2);
    engine_->stop();
    frame();
    EXPECT_EQ(mixer.activeChannels(), 1);
    // The engine source has already stopped, so the drop from one channel to none comes from
    // deactivating the music object.
    engine_->gameObject().setActive(false);
    music_->gameObject().setActive(false);
    frame();
    EXPECT_EQ(mixer.activeChannels(), 0);
}

// No sound device (the dummy driver): a lazy clip is never synthesized, and its source stays silent
// while the engine still tracks its playback by the clip's length.
TEST_F(MixerBridgeTest, WithoutASoundDeviceALazyClipIsNeverMade) {
    ASSERT_TRUE(mixer.silent());
    int renders = 0;
    engine::AudioClipPtr lazy = AudioClip::lazy("music", 44100, 44100, [&] {
        ++renders;
        return std::vector<int16_t>(44100, AudioClip::toPcm(0.2f));
    });
    AudioSystem::prepare(lazy);
    music_->clip = lazy;
    music_->play();
    // 30 frames of 1/60 s make 0.5 s, half of the one-second clip, so it cannot have ended yet.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(renders, 0);
    EXPECT_FALSE(lazy->ready());
    EXPECT_EQ(mixer.activeChannels(), 0);
    EXPECT_TRUE(music_->isPlaying());
    EXPECT_NEAR(music_->time(), 0.5f, 0.02f);
}

TEST_F(MixerBridgeTest, PausingGameAudioHoldsOnlyTheSourcesThatHonourIt) {
    engine_->play();
    music_->play();
    frame();
    AudioSystem::setListenerPaused(true);
    frame();
    EXPECT_TRUE(mixer.mixer()->heard(engine_)->paused) << "the engine tone is held";
    EXPECT_FALSE(mixer.mixer()->heard(music_)->paused) << "the menu music plays on";
    AudioSystem::setListenerPaused(false);
    frame();
    EXPECT_FALSE(mixer.mixer()->heard(engine_)->paused);
}

// The player's music and effects volumes reach the mix on the next frame.
TEST_F(MixerBridgeTest, TheMusicAndEffectsVolumesScaleTheirOwnSources) {
    music_->group = AudioGroup::Music;
    music_->volume = 0.5f;
    engine_->play();
    music_->play();
    struct Case {
        float effects, music;
        float engine, tune;
    } cases[] = {
        {1.0f, 1.0f, 1.0f, 0.5f},
        {0.8f, 0.4f, 0.8f, 0.2f},
        {0.0f, 1.0f, 0.0f, 0.5f},
        {1.0f, 0.0f, 1.0f, 0.0f},
    };
    for (auto& c : cases) {
        AudioSystem::setGroupVolume(AudioGroup::Effects, c.effects);
        AudioSystem::setGroupVolume(AudioGroup::Music, c.music);
        frame();
        EXPECT_FLOAT_EQ(mixer.mixer()->heard(engine_)->left, c.engine) << "effects " << c.effects;
        EXPECT_FLOAT_EQ(mixer.mixer()->heard(music_)->right, c.tune) << "music " << c.music;
    }
}
