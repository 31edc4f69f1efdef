#include "../GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/QualitySettings.hpp"
#include "engine/platform/SystemInfo.hpp"
#include "engine/ui/Image.hpp"
#include "game/shell/LevelProgress.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/GameState.hpp"
#include "game/shell/LevelLoader.hpp"
#include "game/shell/Loading.hpp"
#include "game/shell/QualityHandler.hpp"
#include "game/shell/SplashVideo.hpp"
#include "game/shell/LevelRequest.hpp"

#include <climits>

using engine::Prefs;
using game::Constant;

namespace {

struct Shell : GameFixture {};

TEST_F(Shell, SwitchesReadTrueOnlyForAStoredOne) {
    struct Case {
        int stored;
        // The answer expected from all three getters. 2 and -1 must read false, so testing the
        // stored number for non-zero would not do.
        bool off;
    };
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        Prefs::setInt("Sound", c.stored);
        Prefs::setInt("MenuMusic", c.stored);
        Prefs::setInt("RateUs", c.stored);
        EXPECT_EQ(Constant::GetSoundStatus(), c.off) << c.stored;
        EXPECT_EQ(Constant::GetMusicStatus(), c.off) << c.stored;
        EXPECT_EQ(Constant::GetRateUsStatus(), c.off) << c.stored;
    }
    Constant::SetSoundStatus(true);
    EXPECT_EQ(Prefs::getInt("Sound"), 1);
    Constant::SetMusicStatus(false);
    EXPECT_EQ(Prefs::getInt("MenuMusic"), 0);
}

// Missing counters start at 1; a counter out of 1..31 (arena) or 1..11 (stunt), as a damaged or edited
// save holds, is held to the nearest end and written back, so no level is locked or made up.
TEST_F(Shell, StartUpRepairsMissingAndOutOfRangeLevelCounters) {
    constexpr int kAbsent = INT_MIN + 1;
    struct Case {
        int level, stunt;
        int wantLevel, wantStunt, wantUnlock;
    };
    for (Case c : {Case{kAbsent, kAbsent, 1, 1, 1}, Case{20, 3, 20, 3, 0}, Case{0, 0, 1, 1, 1}, Case{57, kAbsent, 31, 1, 1},
                   Case{31, 11, 31, 11, 1}, Case{32, 12, 31, 11, 1}, Case{-5, -5, 1, 1, 1}, Case{INT_MIN, INT_MAX, 1, 11, 1}}) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.stunt));
        Prefs::deleteAll();
        if (c.level != kAbsent) Prefs::setInt("Level", c.level);
        if (c.stunt != kAbsent) Prefs::setInt("StuntLevel", c.stunt);
        load("Intro");
        EXPECT_EQ(Prefs::getInt("Level"), c.wantLevel);
        EXPECT_EQ(Prefs::getInt("StuntLevel"), c.wantStunt);
        EXPECT_EQ(game::LevelProgress::openInEpisode(), c.wantUnlock);
        engine::Runtime::reset();
        game::registerGameScenes();
    }
}

TEST_F(Shell, QualityPresetByMemoryThreshold) {
    // 2047 and 2048 sit on either side of the threshold: preset 1 below 2048 MB, preset 4 from
    // there up.
    for (auto [mem, preset] : {std::pair{2047, 1}, std::pair{2048, 4}, std::pair{512, 1}, std::pair{16384, 4}}) {
        engine::SystemInfo::overrideSystemMemoryMB(mem);
        load("Intro");
        EXPECT_EQ(engine::QualitySettings::level(), preset) << mem;
        auto* q = engine::findObjectOfType<game::QualityHandler>();
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->deviceMem, mem);
    }
    engine::SystemInfo::clearOverride();
}

// A software rasteriser gets the preset it can draw at speed whatever the memory; a preset the player
// picked stands over both.
TEST_F(Shell, SoftwareRendererPresetUnlessThePlayerChose) {
    // This much memory alone would give preset 4, as the memory test shows, so the software preset
    // has to win against it.
    engine::SystemInfo::overrideSystemMemoryMB(16384);
    engine::QualitySettings::setSoftwareRenderer(true);
    load("Intro");
    EXPECT_EQ(engine::QualitySettings::level(), engine::QualitySettings::kSoftwarePreset);
    const auto& preset = engine::QualitySettings::current();
    EXPECT_FLOAT_EQ(preset.renderScale, 0.75f);
    EXPECT_FALSE(preset.pixelLighting);
    // Neither memory size leads to 5, so finding it after another Intro load shows that start-up
    // left the player's choice alone.
    engine::QualitySettings::choose(5);
    load("Intro");
    EXPECT_EQ(engine::QualitySettings::level(), 5);
    engine::QualitySettings::setSoftwareRenderer(false);
    engine::SystemInfo::clearOverride();
}

TEST_F(Shell, IntroCardPlaysThenSplashAndWithoutACardSwitchesAtOnce) {
    load("Intro");
    frames(60);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Intro");
    EXPECT_TRUE(runUntilScene("Splash", 3.0f));
    // No card selected: straight on.
    engine::Runtime::reset();
    game::registerGameScenes();
    // Registering Intro again puts this bare scene in place of the usual one, so studioIntro is
    // already false when the component first runs.
    engine::SceneManager::registerScene("Intro", 0, [](engine::Scene& s) {
        s.createObject("SplashVideo")->addComponent<game::SplashVideo>()->studioIntro = false;
    });
    load("Intro");
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Splash");
}

TEST_F(Shell, ATapCancelsTheIntroCard) {
    load("Intro");
    // The card is still playing after sixty frames in the test above, so a switch within twelve
    // can only come from the tap.
    frames(10);
    engine::Input::setPointer({0.5f, 0.5f}, true);
    frames(2);
    engine::Input::setPointer({0.5f, 0.5f}, false);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Splash");
}

TEST_F(Shell, WithoutServicesTheSplashOpensTheMenu) {
    load("Splash");
    EXPECT_TRUE(runUntilScene("MainMenu", 8.0f));
}

TEST_F(Shell, LoadingBarFillsAtAFixedRateWhileTheNextSceneLoads) {
    engine::SceneManager::setAsyncLoadSeconds(2.0f);
    game::Loading::open("MainMenu");
    engine::SceneManager::applyPending();
    auto* loading = engine::findObjectOfType<game::Loading>();
    ASSERT_NE(loading, nullptr);
    engine::Image* bar = loading->LoadingFiller;
    float last = 0.0f;
    while (engine::SceneManager::activeSceneName() == "Loading") {
        last = bar->fillAmount;
        frames(1);
    }
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
    EXPECT_NEAR(last, 0.4f, 0.02f);
}

TEST_F(Shell, LoaderPlacesTheChosenArenaLevelOrActivatesTheStuntCourse) {
    game::LevelRequest::submit({game::PlayMode::Arena, 3});
    load("GamePlay");
    auto* loader = engine::findObjectOfType<game::LevelLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->placedLevel(), nullptr);
    EXPECT_EQ(loader->placedLevel()->name, "ArenaLevel03");

    game::LevelRequest::submit({game::PlayMode::Stunt, 2});
    load("GamePlayStunt");
    loader = engine::findObjectOfType<game::LevelLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(loader->placedLevel(), nullptr);
    EXPECT_EQ(loader->placedLevel()->name, "StuntLevel2");
    EXPECT_TRUE(loader->placedLevel()->activeSelf());
    auto* other = engine::SceneManager::activeScene()->findByName("StuntLevel1");
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->activeSelf());
}

TEST_F(Shell, LoaderWithALevelOutsideTheTableGoesHomeWithALogLine) {
    for (int level : {0, 31, -4, 1000}) {
        game::LevelRequest::submit({game::PlayMode::Arena, level});
        load("GamePlay");
        auto* loader = engine::findObjectOfType<game::LevelLoader>();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->placedLevel(), nullptr);
        EXPECT_TRUE(engine::Log::contains("does not exist")) << level;
        frames(1);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Loading");
        EXPECT_EQ(game::Loading::nextScene(), "MainMenu");
        engine::Log::clearCapture();
    }
}

TEST_F(Shell, WithNoModeChosenTheLoaderPlacesNothing) {
    game::LevelRequest::submit({game::PlayMode::None, 1});
    load("GamePlay");
    auto* loader = engine::findObjectOfType<game::LevelLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->placedLevel(), nullptr);
    frames(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "GamePlay");
}

} // namespace
