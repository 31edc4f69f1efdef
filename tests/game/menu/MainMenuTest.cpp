#include "MenuFixture.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/platform/Application.hpp"
#include "game/shell/Loading.hpp"
#include "game/shell/LevelProgress.hpp"
#include "game/presentation/SoundBank.hpp"
#include "game/presentation/SoundManager.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelRequest.hpp"

namespace {

using game::Constant;

class MainMenuTest : public MenuFixture {};

TEST_F(MainMenuTest, MenuStartReadsTheSavedCountersAndHidesTheVideoUnlockPastLevelNine) {
    struct Case {
        int level, stunt;
        int currentLevel, currentStunt, unlocked;
        bool videoButton;
    };
    // A counter not saved yet (0) reads as 1.
    const Case cases[] = {
        {13, 0, 13, 1, 3, false},
        {20, 0, 20, 1, 0, false},
        {5, 10, 5, 10, 5, false},
        {1, 1, 1, 1, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Level " << c.level << " StuntLevel " << c.stunt);
        engine::Prefs::deleteAll();
        engine::Prefs::setInt("Level", c.level);
        engine::Prefs::setInt("StuntLevel", c.stunt);
        openMenu();
        EXPECT_EQ(game::LevelProgress::arenaCounter(), c.currentLevel);
        EXPECT_EQ(game::LevelProgress::stuntCounter(), c.currentStunt);
        EXPECT_EQ(game::LevelProgress::openInEpisode(), c.unlocked);
        EXPECT_EQ(menu->UnlockLevelWatchVideoButton->activeSelf(), c.videoButton);
    }
}

TEST_F(MainMenuTest, WelcomeBonusIsOfferedUntilCollectedOnce) {
    openMenu();
    EXPECT_EQ(events("MainMenu"), 1);
    // The privacy notice comes first; the welcome bonus waits for it to close.
    ASSERT_TRUE(shown({"consentDailouge"}));
    EXPECT_FALSE(shown({"WelcomeBonus"}));
    ASSERT_TRUE(tap({"consentDailouge", "Yes"}));
    // The bonus panel follows the closing of the notice, so a frame has to pass before it is
    // looked for.
    frames(1);
    ASSERT_TRUE(shown({"WelcomeBonus"}));
    EXPECT_EQ(text({"menuCanvas", "CoinsText"}), "0");
    ASSERT_TRUE(tap({"WelcomeBonus", "WelcomeBonusCollect"}));
    // The coins are saved in full at the tap, while the label counts up to them; that is why the
    // label is read only a second later.
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 1000);
    EXPECT_EQ(engine::Prefs::getInt("welcomebonus"), 1);
    EXPECT_FALSE(shown({"WelcomeBonus"}));
    seconds(1.0f);
    EXPECT_EQ(text({"menuCanvas", "CoinsText"}), "1000") << "the count-up ends on the saved total";

    // The second menu finds welcomebonus saved as 1, so it offers nothing, and its label starts at
    // the saved total.
    openMenu();
    EXPECT_FALSE(shown({"WelcomeBonus"}));
    EXPECT_EQ(text({"menuCanvas", "CoinsText"}), "1000");
}

TEST_F(MainMenuTest, SoundToggleClicksOnlyWhileSoundIsOnAndRecordsTheSwitch) {
    openMenu();
    auto* effects = game::SoundManager::kept()->SoundAudioSource;
    ASSERT_TRUE(tap({"menuCanvas", "SettingsBtn"}));
    ASSERT_TRUE(shown({"Setting"}));
    EXPECT_TRUE(shown({"Setting", "SoundON"}));
    frames(1);
    // Silences whatever opening the settings left playing, so that the sound found after the
    // toggle can only be the toggle's own click.
    effects->stop();

    ASSERT_TRUE(tap({"Setting", "OnSoundPressed"}));
    frames(1);
    EXPECT_TRUE(effects->isPlaying()) << "the click comes before the switch";
    // A stored 1 means the sound is now off, which is why the OFF event and the SoundOff picture
    // go with it.
    EXPECT_EQ(engine::Prefs::getInt("Sound"), 1);
    EXPECT_EQ(events("Setting_Sounds_OFF"), 1);
    EXPECT_TRUE(shown({"Setting", "SoundOff"}));
    EXPECT_FALSE(shown({"Setting", "SoundON"}));

    // Stopped again, because the click of the first toggle may still be running and would look
    // like a second one.
    effects->stop();
    ASSERT_TRUE(tap({"Setting", "OnSoundPressed"}));
    frames(1);
    EXPECT_FALSE(effects->isPlaying()) << "no click while sound was off";
    EXPECT_EQ(engine::Prefs::getInt("Sound"), 0);
    EXPECT_EQ(events("Setting_Sounds_ON"), 1);
}

TEST_F(MainMenuTest, SoundSwitchReachesTheBackdropEnginesAndRunningEffectsAtOnce) {
    engine::Prefs::setInt("Sound", 1);
    openMenu();
    frames(2);
    std::vector<engine::AudioSource*> engines;
    for (int i = 0; i < 3; ++i)
        engines.push_back(at({("BackdropTruck" + std::to_string(i)).c_str(), "EngineSound"})->getComponent<engine::AudioSource>());
    // An engine counts as heard only when it plays and is not muted, so either a stopped or a
    // muted source passes here.
    for (auto* e : engines) EXPECT_FALSE(e->isPlaying() && !e->mute) << "sound off at start: no engine heard";

    menu->OnSoundPressed();
    frames(1);
    for (auto* e : engines) EXPECT_TRUE(e->isPlaying() && !e->mute) << "switching on starts the engines that never ran";

    auto* sm = game::SoundManager::kept();
    // The animal source needs a clip before it can play; the effects source's clip is borrowed if
    // it has one, otherwise the Crowd clip is used.
    sm->SoundAudioSourceAnimal->clip = sm->SoundAudioSource->clip ? sm->SoundAudioSource->clip : game::SoundBank::clip("Crowd");
    sm->SoundAudioSourceAnimal->play();
    ASSERT_TRUE(sm->SoundAudioSourceAnimal->isPlaying());
    // The second press turns the sound off again. The animal call has to stop, while for the
    // engines being muted is enough.
    menu->OnSoundPressed();
    frames(1);
    EXPECT_FALSE(sm->SoundAudioSourceAnimal->isPlaying()) << "sound id 37 stops the running animal call";
    for (auto* e : engines) EXPECT_TRUE(e->mute) << "switching off silences the engines at once";
}

TEST_F(MainMenuTest, TheVideoUnlockStopsAtTheLastLevelAndNeedsAVideo) {
    engine::Prefs::setInt("Level", 30);
    openMenu();
    ASSERT_EQ(game::LevelProgress::arenaCounter(), 30);
    menu->UnlockNextLevel();
    EXPECT_EQ(engine::Prefs::getInt("Level"), 30) << "there is no level 31 to open";

    // Without a services layer no video can be shown, so neither unlock control is offered.
    menu->UnlockDialog->setActive(true);
    menu->ShowLevelSelection();
    frames(2);
    EXPECT_FALSE(shown({"UnlockDialog", "UnlockNextLevel"}));
    EXPECT_FALSE(menu->UnlockLevelWatchVideoButton->activeSelf());
}

TEST_F(MainMenuTest, MoreGamesSaysThatItOpensTheStorePage) {
    openMenu();
    engine::Application::setDesktopAvailable(true);
    // The shell command "true" does nothing and succeeds, so it takes the place of a browser and
    // no page is really opened. The desktop is made available only for the press and switched off
    // again before the checks.
    engine::Application::setOpener("true");
    menu->MoregamesPressed();
    frames(1);
    engine::Application::setDesktopAvailable(false);
    EXPECT_EQ(engine::Application::lastOpenedURL(), Constant::More_App_URL);
    EXPECT_TRUE(shown({"storeToast"}));
    EXPECT_EQ(text({"storeToast"}), "Opening the store page\u2026");
    // The note is still up one frame after the press and has to be gone 2.5 seconds later without
    // another tap.
    seconds(2.5f);
    EXPECT_FALSE(shown({"storeToast"})) << "the note goes by itself";
}

TEST_F(MainMenuTest, MusicToggleStopsAndStartsTheMenuMusic) {
    // 1 means off, so the menu must start silent, and the first press turns the music on and
    // stores 0.
    engine::Prefs::setInt("MenuMusic", 1);
    openMenu();
    auto* music = menu->MenuMusic->getComponent<engine::AudioSource>();
    EXPECT_FALSE(music->isPlaying()) << "music off at start";
    menu->OnMusicPressed();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(engine::Prefs::getInt("MenuMusic"), 0);
    EXPECT_EQ(events("Setting_Music_ON"), 1);
    menu->OnMusicPressed();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(engine::Prefs::getInt("MenuMusic"), 1);
    // The off event is written with colons and the on event with underscores; both names have to
    // be kept as they are for the counts to match.
    EXPECT_EQ(events("Setting:Music:OFF"), 1);
}

TEST_F(MainMenuTest, TheModeCardDecidesTheGameplaySceneOfTheLevel) {
    struct Case {
        const char* card;
        const char* grid;
        std::string scene;
    };
    for (const auto& c : {Case{"ArenaModCard", "EpisodeLevel1", Constant::GameplayScreen},
                          Case{"StuntModCard", "EpisodeStuntMod", Constant::GameplayScreenStunt}}) {
        SCOPED_TRACE(c.card);
        openMenu();
        menu->ShowModSelection();
        ASSERT_TRUE(tap({"ModsSelectionScreen", c.card}));
        if (std::string(c.card) == "ArenaModCard") {
            ASSERT_TRUE(tap({"EpisodeArenaMod", "Episode1"}));
        }
        ASSERT_TRUE(tap({c.grid, "Level1"}));
        EXPECT_EQ(game::Loading::nextScene(), c.scene);
        EXPECT_EQ(game::LevelRequest::submitted().level, 1);
        EXPECT_TRUE(menu->backStack.empty());
        frames(1);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Loading");
    }
    EXPECT_EQ(events("User_ArenaModSelected"), 1);
    EXPECT_EQ(events("User_StuntModSelected"), 1);
}

TEST_F(MainMenuTest, ALevelStartedBeforeAnyModeStaysInTheMenu) {
    openMenu();
    // No mode card was pressed, so there is no gameplay scene to pick, and the call must leave the
    // menu scene active.
    menu->loadGameplayScene();
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainMenu");
}

TEST_F(MainMenuTest, BackPopsOnePanelAndLandsOnTheModeCardsWhenNothingIsLeft) {
    openMenu();
    menu->ShowModSelection();
    menu->ShowLevelSelection();
    menu->OnEpisode2Click();
    ASSERT_EQ(menu->backStack.size(), 2u);
    menu->OnBackPressed();
    EXPECT_FALSE(menu->EpisodeLevel2->activeSelf());
    EXPECT_TRUE(menu->EpisodeArenaMod->activeSelf());
    menu->OnBackPressed();
    EXPECT_FALSE(menu->EpisodeArenaMod->activeSelf());
    EXPECT_TRUE(menu->ModsSelectionScreen->activeSelf());
    menu->ModsSelectionScreen->setActive(false);
    menu->OnBackPressed();  // an empty stack
    EXPECT_TRUE(menu->ModsSelectionScreen->activeSelf());
}

// The stack is the menu's own: a menu opened again after one was left has nothing to go back to.
TEST_F(MainMenuTest, AMenuOpenedAgainHasNoPanelsOfTheOneLeftToGoBackTo) {
    openMenu();
    menu->ShowLevelSelection();
    menu->OnEpisode1Click();
    ASSERT_EQ(menu->backStack.size(), 2u);
    load("Loading");
    openMenu();
    EXPECT_TRUE(menu->backStack.empty());
    menu->OnBackPressed();
    EXPECT_TRUE(shown({"ModsSelectionScreen"})) << "Back with nothing stacked lands on the mode cards";
}

TEST_F(MainMenuTest, RewardedCoinsArriveAtOnceAndTheCounterFollowsAfterTheCashAnimation) {
    openMenu();
    menu->RewardedVideoComplete();
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 500);
    EXPECT_TRUE(shown({"menuCanvas", "cashAnimation"}));
    // The two waits fence in the end of the animation: at 1.4 seconds the label still has the old
    // total, by 1.6 it has the new one. The coins themselves were saved before either wait.
    seconds(1.4f);
    EXPECT_EQ(menu->StoreCash->text, "0");
    seconds(0.2f);
    EXPECT_EQ(menu->StoreCash->text, "500");
    EXPECT_FALSE(shown({"menuCanvas", "cashAnimation"}));
}

TEST_F(MainMenuTest, RatingPanelAnswersLogTheirEventsAndTheYesOpensTheStorePage) {
    openMenu();
    ASSERT_TRUE(tap({"menuCanvas", "RateusBtn"}));
    EXPECT_TRUE(shown({"rateUs", "LandscapeDialog"}));
    EXPECT_FALSE(shown({"rateUs", "PortraitDialog"}));
    // The play button gives way to the rating panel and must return once the panel is answered, as
    // checked after the tap on RateUsLater.
    EXPECT_FALSE(shown({"menuCanvas", "play"}));
    EXPECT_TRUE(shown({"SettingBG"}));
    ASSERT_TRUE(tap({"rateUs", "LandscapeDialog", "RateUsLater"}));
    EXPECT_EQ(events("RateUS_MENU_NO"), 1);
    EXPECT_FALSE(shown({"rateUs"}));
    EXPECT_FALSE(shown({"SettingBG"}));
    EXPECT_TRUE(shown({"menuCanvas", "play"}));

    // The first answer closed the panel, so it is opened again to try the other one.
    ASSERT_TRUE(tap({"menuCanvas", "RateusBtn"}));
    ASSERT_TRUE(tap({"rateUs", "LandscapeDialog", "RateUs"}));
    EXPECT_EQ(events("RateUS_MENU_YES"), 1);
    EXPECT_EQ(engine::Application::lastOpenedURL(), Constant::StorePageURL());
}

} // namespace
