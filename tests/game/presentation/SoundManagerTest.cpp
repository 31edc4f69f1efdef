#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/Constant.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using game::SoundManager;

// Runs on the bare engine runtime, with two scenes that hold nothing but a sound manager. Two are
// needed so that a test can change scene and meet a second manager.
class SoundManagerTest : public ::testing::Test {
protected:
    // Registered once for the suite; each SetUp resets the runtime and still loads SoundSceneA by
    // name.
    static void SetUpTestSuite() {
        engine::SceneManager::registerScene("SoundSceneA", 40, [](engine::Scene& s) { SoundManager::createIn(s); });
        engine::SceneManager::registerScene("SoundSceneB", 41, [](engine::Scene& s) { SoundManager::createIn(s); });
    }
    // The runtime and the preferences are cleared before loading, because the kept manager and the
    // saved sound switches would otherwise carry over from one test to the next.
    void SetUp() override {
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
        engine::SceneManager::loadScene("SoundSceneA");
        frames(1);
        sm = SoundManager::kept();
        ASSERT_NE(sm, nullptr);
    }
    void TearDown() override {
        engine::Runtime::reset();
        engine::Prefs::deleteAll();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::step(1.0f / 60.0f);
    }
    // Rounds to the nearest whole frame: 0.02 s is 1.2 frames and runs one, 2.1 s runs 126.
    static void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }
    // Gives an empty name when there is no source or no clip, so a comparison fails with a
    // readable message instead of crashing.
    static std::string clipOn(const engine::AudioSource* s) { return s && s->clip ? s->clip->name : ""; }

    SoundManager* sm = nullptr;
};

TEST_F(SoundManagerTest, IdsPlayTheirClipOnTheirSourceWithTheirVolumeAndLoop) {
    struct Row {
        int id;
        // A pointer to member, so that the table can name a source of the manager before any
        // particular manager is at hand; it is applied below with sm->*.
        engine::AudioSource* SoundManager::*source;
        const char* clip;
        float volume;
        bool loop;
    };
    const Row rows[] = {
        {0, &SoundManager::SoundAudioSource, "buttonClickSound", 0.5f, false},
        {1, &SoundManager::SoundAudioSource, "levelSuccessSound", 1.0f, true},
        {3, &SoundManager::SoundAudioSource, "coinsSound", 0.1f, false},
        {4, &SoundManager::SoundAudioHit2, "DogAttack2Sound", 0.6f, false},
        {5, &SoundManager::SoundAudioGotHit, "DogGotHitSound", 0.6f, false},
        {8, &SoundManager::SoundJump, "DogJumpSound", 1.0f, false},
        {9, &SoundManager::SoundAudioDeath, "DogdeathSound", 1.0f, false},
        {12, &SoundManager::SoundAudioSource, "LevelUp", 1.0f, true},
        {14, &SoundManager::SoundAudioSourceAnimal, "HenDyingSound", 1.0f, false},
        {36, &SoundManager::SoundAudioSourceAnimal, "RhinoAttackSound", 1.0f, false},
        {44, &SoundManager::SoundAudioSource, "TypingSound", 0.5f, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.id);
        engine::AudioSource* src = sm->*r.source;
        // Several rows share a source, and two of them loop. Without the stop, the check that
        // nothing plays before the next frame would see the previous row's clip.
        src->stop();
        src->pitch = 1.3f;
        sm->PlaySound(r.id);
        EXPECT_FALSE(src->isPlaying()) << "even a zero delay waits for the next frame";
        frames(1);
        EXPECT_TRUE(src->isPlaying());
        EXPECT_EQ(clipOn(src), r.clip);
        EXPECT_FLOAT_EQ(src->volume, r.volume);
        EXPECT_EQ(src->loop, r.loop);
        EXPECT_FLOAT_EQ(src->pitch, 1.3f) << "the fifth argument is a volume, never the pitch";
    }
}

TEST_F(SoundManagerTest, EveryPlayIdHasASynthesizedClip) {
    // These ids silence a source instead of playing, so they would add nothing to the list of
    // played clips.
    const int stops[] = {11, 37, 38};
    for (int id = 0; id <= 44; ++id) {
        if (std::find(std::begin(stops), std::end(stops), id) != std::end(stops)) continue;
        SCOPED_TRACE(id);
        size_t before = engine::AudioSystem::played().size();
        sm->PlaySound(id);
        // Ids 41 to 43 start after a delay of up to 2 s, so they get 2.1 s; the others need just
        // one frame.
        seconds(id >= 41 && id <= 43 ? 2.1f : 0.02f);
        ASSERT_GT(engine::AudioSystem::played().size(), before);
        EXPECT_FALSE(engine::AudioSystem::played().back().clip.empty());
    }
}

// With a sound device the mixer synthesizes what is prepared at once: only the interface's cues, heard
// the moment the player acts, not the whole table (the music alone is 1.5 MB).
TEST_F(SoundManagerTest, OnlyTheInterfaceCuesAreMadeAheadOfTheirFirstPlay) {
    const std::set<std::string> cues = {"buttonClickSound", "TypingSound", "coinsSound"};
    std::set<std::string> prepared;
    for (const auto& clip : engine::AudioSystem::takePrepared()) prepared.insert(clip->name);
    for (const auto& name : prepared) EXPECT_TRUE(cues.count(name)) << name << " is made before it is played";
    // Each cue is asked for, unless an earlier test of the run already made it (the bank keeps clips).
    for (const auto& cue : {sm->buttonClickSound, sm->TypingSound, sm->coinsSound})
        EXPECT_TRUE(prepared.count(cue->name) || cue->ready()) << cue->name;
}

TEST_F(SoundManagerTest, StopIdsStopTheirSourceAtOnce) {
    struct Row {
        int stopId;
        int playId;
        engine::AudioSource* SoundManager::*source;
    };
    for (auto r : {Row{11, 1, &SoundManager::SoundAudioSource}, Row{37, 20, &SoundManager::SoundAudioSourceAnimal},
                   Row{38, 9, &SoundManager::SoundAudioDeath}}) {
        SCOPED_TRACE(r.stopId);
        sm->PlaySound(r.playId);
        frames(1);
        ASSERT_TRUE((sm->*r.source)->isPlaying());
        sm->PlaySound(r.stopId);
        // No frame runs between the stop id and this check, unlike after a play id.
        EXPECT_FALSE((sm->*r.source)->isPlaying());
    }
}

TEST_F(SoundManagerTest, EffectsOffPlaysNothingStopsNothingAndKeepsTheIds) {
    sm->PlaySound(1);  // the looping success sound, while effects are on
    frames(1);
    sm->PlaySound(3);
    // The flag reads the other way round from its name: true turns the effects off, just as
    // StopSound stores 1.
    game::Constant::SetSoundStatus(true);
    // Counted while the coin sound is still waiting for its frame, so that one adds exactly one
    // play. Ids 11 and 0 come after the switch and are dropped before they touch the ids, which
    // stay at 3 and 1.
    size_t before = engine::AudioSystem::played().size();
    sm->PlaySound(11);
    sm->PlaySound(0);
    frames(2);
    EXPECT_EQ(engine::AudioSystem::played().size(), before + 1) << "only the coin sound requested before";
    EXPECT_EQ(sm->mSoundCurrentID, 3);
    EXPECT_EQ(sm->mSoundPreviousID, 1);
    EXPECT_TRUE(sm->SoundAudioSource->isPlaying());
}

TEST_F(SoundManagerTest, DelayedIdsStartAfterTheirDelayEvenIfEffectsWentOffMeanwhile) {
    struct Row {
        int id;
        float delay;
        const char* clip;
    };
    for (auto r : {Row{41, 2.0f, "Drinking"}, Row{42, 1.5f, "Eating"}, Row{43, 1.0f, "DerCutScene"}}) {
        SCOPED_TRACE(r.id);
        // The previous row left the effects off, and a request made in that state would be
        // refused. The switch is read when the sound is asked for, not when its delay ends.
        game::Constant::SetSoundStatus(false);
        sm->SoundAudioSource->stop();
        sm->PlaySound(r.id);
        game::Constant::SetSoundStatus(true);
        // The two checks sit on either side of the start: for a 2 s delay, 114 frames and then 9
        // more reach 2.05 s.
        seconds(r.delay - 0.1f);
        EXPECT_FALSE(sm->SoundAudioSource->isPlaying());
        seconds(0.15f);
        EXPECT_TRUE(sm->SoundAudioSource->isPlaying());
        EXPECT_EQ(clipOn(sm->SoundAudioSource), r.clip);
    }
}

TEST_F(SoundManagerTest, TheLastDelayedPlayToFireWinsTheSource) {
    // Id 41 waits 2 s and id 0 only a frame. The later request does not cancel the waiting one,
    // which takes the source over when its time comes.
    sm->PlaySound(41);
    sm->PlaySound(0);
    frames(1);
    EXPECT_EQ(clipOn(sm->SoundAudioSource), "buttonClickSound");
    seconds(2.0f);
    EXPECT_EQ(clipOn(sm->SoundAudioSource), "Drinking");
}

TEST_F(SoundManagerTest, IdsOutsideTheTableOnlyMoveTheCurrentId) {
    // The first values past either end of the table, whose ids run from 0 to 44.
    for (int id : {45, -1}) {
        size_t before = engine::AudioSystem::played().size();
        sm->PlaySound(id);
        frames(2);
        EXPECT_EQ(sm->mSoundCurrentID, id);
        EXPECT_EQ(engine::AudioSystem::played().size(), before);
    }
}

TEST_F(SoundManagerTest, FixedCuesSoundWhileEffectsAreOff) {
    game::Constant::SetSoundStatus(true);
    sm->NextOpponent();
    sm->StarSound();
    EXPECT_TRUE(sm->nextOpponent->isPlaying());
    EXPECT_TRUE(sm->starsound->isPlaying());
    EXPECT_EQ(clipOn(sm->nextOpponent), "NextOpponent");
    EXPECT_EQ(clipOn(sm->starsound), "StarSound");
}

TEST_F(SoundManagerTest, MusicOperations) {
    // Muted and turned down first, so that PlayMusic has to undo both.
    sm->MusicAudioSource->mute = true;
    sm->MusicAudioSource->volume = 0.2f;
    sm->PlayMusic(1);
    EXPECT_TRUE(sm->MusicAudioSource->isPlaying());
    EXPECT_FALSE(sm->MusicAudioSource->mute);
    EXPECT_FLOAT_EQ(sm->MusicAudioSource->volume, 1.0f);
    EXPECT_EQ(clipOn(sm->MusicAudioSource), "gamePlayMusic");
    sm->PlayMusic(0);
    EXPECT_EQ(clipOn(sm->MusicAudioSource), "menuMusic");
    // There are tracks 0 and 1 only; another index leaves the current clip in place.
    sm->PlayMusic(2);
    EXPECT_EQ(clipOn(sm->MusicAudioSource), "menuMusic");

    sm->StopMusic();
    EXPECT_TRUE(sm->MusicAudioSource->isPlaying()) << "StopMusic only records the switch";
    // In both switches 1 means off and 0 means on. The default of -1 tells a value that was never
    // written from either of them.
    EXPECT_EQ(engine::Prefs::getInt("MusicStatus", -1), 1);
    sm->MusicAudioSource->stop();
    sm->StartMusic();
    EXPECT_TRUE(sm->MusicAudioSource->isPlaying());
    EXPECT_EQ(engine::Prefs::getInt("MusicStatus", -1), 0);
    sm->StopSound();
    EXPECT_EQ(engine::Prefs::getInt("SoundStatus", -1), 1);
    sm->StartSound();
    EXPECT_EQ(engine::Prefs::getInt("SoundStatus", -1), 0);
}

TEST_F(SoundManagerTest, OneManagerIsKeptAcrossScenesAndALaterOneIsDropped) {
    engine::SceneManager::loadScene("SoundSceneB");
    frames(1);
    EXPECT_EQ(SoundManager::kept(), sm);
    EXPECT_EQ(engine::findAllWithTag("Sound").size(), 1u);
    EXPECT_EQ(engine::findWithTag("Sound"), &sm->gameObject());

    // The newcomer is gone after its first frame; a reference taken before that still reaches the kept one.
    engine::SceneManager::loadScene("SoundSceneA");
    frames(2);  // the load applies at the end of the first frame
    auto* newcomer = engine::SceneManager::activeScene()->findByName("SoundManager");
    EXPECT_FALSE(engine::alive(newcomer));
    EXPECT_EQ(SoundManager::kept(), sm);
}

TEST_F(SoundManagerTest, ADroppedManagerPassesItsCallsToTheKeptOne) {
    // Made while sm is already kept, so it is dropped from the start, yet it can still be called
    // until it goes.
    auto* late = SoundManager::createIn(*engine::SceneManager::activeScene());
    ASSERT_TRUE(late->dropped());
    EXPECT_EQ(engine::findWithTag("Sound"), &sm->gameObject());
    // The results are looked for on sm, which shows that the call reached the kept manager's
    // sources and ids.
    late->PlaySound(0);
    late->StarSound();
    frames(1);
    EXPECT_EQ(clipOn(sm->SoundAudioSource), "buttonClickSound");
    EXPECT_TRUE(sm->starsound->isPlaying());
    EXPECT_EQ(sm->mSoundCurrentID, 0);
}

} // namespace
