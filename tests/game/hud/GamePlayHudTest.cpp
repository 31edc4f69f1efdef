#include "HudFixture.hpp"

#include "game/shell/Loading.hpp"
#include "game/shell/LevelSession.hpp"
#include "game/scenes/GamePlayHudLayout.hpp"
#include "game/hud/ReverseTime.hpp"

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"

namespace game::testing {
namespace {

using Hud = HudFixture;

TEST_F(Hud, FirstLevelShowsTheObjectiveAfterItsCutScene) {
    openLevel(PlayMode::Arena, 1);
    engine::Time::setTimeScale(0.0001f); // real time drives the cut scene
    run(GamePlayHud::kCutSceneSeconds - 0.5);
    EXPECT_TRUE(shown(hud->Cutscene));
    EXPECT_FALSE(shown(hud->gamePlayUI));
    EXPECT_FALSE(shown(hud->Objectivedialog));
    run(1.0);
    EXPECT_FALSE(shown(hud->Cutscene));
    EXPECT_TRUE(shown(hud->gamePlayUI));
    EXPECT_TRUE(shown(hud->Objectivedialog));
}

// When the opening asks the level's flow for the first wave and for the trucks' controls: "wave" and
// "control" in the order asked, after the HUD's start and after the player closes the objective.
TEST_F(Hud, TheOpeningReleasesTheFirstWaveThenHandsOverControlWhenPlayBegins) {
    struct Case {
        PlayMode mode;
        int level;
        std::vector<std::string> atStart, afterClose;
    };
    using Log = std::vector<std::string>;
    const Case cases[] = {
        // The objective at once: the wave comes out behind it, control waits for the player.
        {PlayMode::Arena, 4, Log{"wave"}, Log{"wave", "wave", "control"}},
        // The cut scene of level 1 keeps both until its objective is closed.
        {PlayMode::Arena, 1, Log{"wave"}, Log{"wave", "wave", "control"}},
        // No opening at all: play begins at the start.
        {PlayMode::Arena, 18, Log{"wave", "wave", "control"}, Log{"wave", "wave", "control"}},
        // A stunt course has no waves; control comes at the end of the countdown (below).
        {PlayMode::Stunt, 2, Log{}, Log{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LevelRequest::sceneOf(c.mode) + " " + std::to_string(c.level));
        Log asked;
        openLevel(c.mode, c.level, [&](engine::Scene&) {
            hud->levelStart.releaseFirstWave = [&asked] { asked.push_back("wave"); };
            hud->levelStart.giveControl = [&asked] { asked.push_back("control"); };
        });
        step(1);
        EXPECT_EQ(asked, c.atStart);
        if (c.level == 1) {
            hud->SkipCutScene();
            step(2);
            ASSERT_TRUE(shown(hud->Objectivedialog));
            EXPECT_EQ(asked, c.atStart) << "the end of the cut scene is not yet play";
        }
        if (c.mode == PlayMode::Arena && c.level != 18) hud->CloseObjectiveDialog();
        step(1);
        EXPECT_EQ(asked, c.afterClose);
        if (c.mode == PlayMode::Stunt) {
            run(4.4);
            EXPECT_EQ(asked, Log{}) << "still counting down";
            run(0.2);
            EXPECT_EQ(asked, Log{"control"});
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Hud, LevelThirteenShowsTheScorePanels) {
    openLevel(PlayMode::Arena, 13);
    step(1);
    EXPECT_TRUE(shown(hud->HighestScore));
    EXPECT_TRUE(shown(hud->CurrentScore));
    EXPECT_EQ(hud->CUrrentScore->text, "0");
}

TEST_F(Hud, NextPlaysTheFollowingLevelOnlyWhileTheCounterWasOneToThree) {
    struct Case {
        bool arena;
        int selected, counter;
        const char* scene;
        int level;
    };
    const Case cases[] = {
        {true, 3, 3, "GamePlay", 4},       {true, 1, 1, "GamePlay", 2},      {true, 2, 4, "MainMenu", 2},
        {true, 4, 4, "MainMenu", 4},       {true, 3, 0, "MainMenu", 3},      {false, 2, 2, "GamePlayStunt", 3},
        {false, 3, 4, "MainMenu", 3},
    };
    for (const auto& c : cases) {
        auto step = LevelSession::nextStep(c.arena ? PlayMode::Arena : PlayMode::Stunt, c.selected, c.arena ? c.counter : 1,
                                           c.arena ? 1 : c.counter);
        EXPECT_EQ(step.scene, c.scene) << c.selected << "/" << c.counter;
        EXPECT_EQ(step.level, c.level) << c.selected << "/" << c.counter;
    }
    auto none = LevelSession::nextStep(PlayMode::Free, 5, 1, 1);
    EXPECT_TRUE(none.scene.empty());
    EXPECT_EQ(none.level, 5);
}

TEST_F(Hud, LevelCompletePaysRaisesTheCounterAndTypesTheTotal) {
    engine::Prefs::setInt("Level", 3);
    engine::Prefs::setInt("Coins", 500);
    openLevel(PlayMode::Arena, 3);
    hud->ShowLevelCompleteDialog();
    run(2.9);
    EXPECT_FALSE(shown(hud->LevelComplete));
    run(0.2);
    EXPECT_TRUE(shown(hud->LevelComplete));
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 2500);
    EXPECT_EQ(engine::Prefs::getInt("Level"), 4);
    EXPECT_EQ(LevelSession::active()->nextStep().scene, Constant::GameplayScreen) << "the next rule reads the counter of the level's start";
    // Stars in real time, 0.7 s apart, the first 0.7 s after the dialog.
    run(0.55);
    EXPECT_FALSE(shown(hud->star1));
    run(0.1);
    EXPECT_TRUE(shown(hud->star1));
    EXPECT_FALSE(shown(hud->star2));
    run(1.4);
    EXPECT_TRUE(shown(hud->star3));
    EXPECT_EQ(hud->totalCash->text, "2500");
}

// The counter moves on only for the highest open level; an earlier level played again pays its coins
// and leaves the counters as they were. Both are saved at the win, before any advert or dialog.
TEST_F(Hud, AWinIsSavedAtOnceAndAReplayedLevelPaysWithoutUnlocking) {
    struct Case {
        PlayMode mode;
        int level, savedLevel, savedStunt;
        int wantLevel, wantStunt, wantCoins;
    };
    const Case cases[] = {
        {PlayMode::Arena, 3, 3, 1, 4, 1, 2500},
        {PlayMode::Arena, 3, 6, 1, 6, 1, 2500},
        {PlayMode::Stunt, 2, 4, 2, 4, 3, 1500},
        {PlayMode::Stunt, 2, 4, 5, 4, 5, 1500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(LevelRequest::sceneOf(c.mode) + " level " + std::to_string(c.level) + " with the counters at " + std::to_string(c.savedLevel) +
                     "/" + std::to_string(c.savedStunt));
        engine::Prefs::deleteAll();
        engine::Prefs::setInt("Level", c.savedLevel);
        engine::Prefs::setInt("StuntLevel", c.savedStunt);
        engine::Prefs::setInt("Coins", 500);
        openLevel(c.mode, c.level);
        hud->ShowLevelCompleteDialog();
        step();
        EXPECT_FALSE(shown(hud->LevelComplete));
        EXPECT_EQ(engine::Prefs::getInt("Level"), c.wantLevel);
        EXPECT_EQ(engine::Prefs::getInt("StuntLevel"), c.wantStunt);
        EXPECT_EQ(engine::Prefs::getInt("Coins"), c.wantCoins);
    }
}

TEST_F(Hud, TypingTakesOneSecondThenADigitEveryPointSixteen) {
    openLevel(PlayMode::Arena, 2);
    hud->startPrinting("2500");
    run(0.98);
    EXPECT_EQ(hud->totalCash->text, "");
    run(0.04);
    EXPECT_EQ(hud->totalCash->text, "2");
    run(0.16 * 3 - 0.04);
    EXPECT_EQ(hud->totalCash->text, "250");
    run(0.06);
    EXPECT_EQ(hud->totalCash->text, "2500");
}

TEST_F(Hud, ANewTypingReplacesTheOneRunning) {
    openLevel(PlayMode::Arena, 2);
    hud->startPrinting("2500");
    run(1.2);
    hud->startPrinting("3000");
    run(3.0);
    EXPECT_EQ(hud->totalCash->text, "3000");
}

TEST_F(Hud, ALevelEndsOnce) {
    engine::Prefs::setInt("Level", 5);
    openLevel(PlayMode::Arena, 5);
    hud->ShowLevelCompleteDialog();
    hud->ShowLevelCompleteDialog();
    run(1.0);
    hud->ShowFailedDialog();
    hud->ReviveChance();
    run(6.0);
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 2000);
    EXPECT_EQ(engine::Prefs::getInt("Level"), 6);
    EXPECT_TRUE(shown(hud->LevelComplete));
    EXPECT_FALSE(shown(hud->LevelFail));
    EXPECT_FALSE(shown(hud->reviveDialogue));
}

TEST_F(Hud, AWreckWithoutAReviveToOfferFailsTheLevel) {
    openLevel(PlayMode::Arena, 4);
    hud->ReviveChance();
    EXPECT_FALSE(shown(hud->reviveDialogue));
    run(1.9);
    EXPECT_FALSE(shown(hud->LevelFail));
    run(0.2);
    EXPECT_TRUE(shown(hud->LevelFail));
    EXPECT_FALSE(engine::Prefs::hasKey("Coins"));
}

TEST_F(Hud, TheReviveIsOfferedOnceAfterARestart) {
    engine::Prefs::setInt("reviveOption", 1);
    openLevel(PlayMode::Arena, 4);
    hud->ReviveChance();
    EXPECT_TRUE(shown(hud->reviveDialogue));
    EXPECT_EQ(engine::Prefs::getInt("reviveOption"), 0);
    EXPECT_EQ(hud->lastRewardRequest(), 2);
    EXPECT_FALSE(hud->levelEnded());
}

TEST_F(Hud, TheReviveVideoClosesTheOfferAndPays) {
    engine::Prefs::setInt("reviveOption", 1);
    openLevel(PlayMode::Arena, 4);
    hud->ReviveChance();
    hud->RewardedAdCompleted();
    EXPECT_FALSE(shown(hud->reviveDialogue));
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 500);
    EXPECT_FALSE(hud->levelEnded());
}

TEST_F(Hud, FailingAfterARefusedReviveStillFails) {
    engine::Prefs::setInt("reviveOption", 1);
    openLevel(PlayMode::Arena, 4);
    hud->ReviveChance();
    hud->ShowFailedDialog(); // the countdown ran out
    run(2.1);
    EXPECT_TRUE(shown(hud->LevelFail));
}

TEST_F(Hud, TheReviveCountdownCarriesOnAfterTheHudWasHiddenForAnIntro) {
    // One ram wrecks the player and a wave's last opponent: the garage intro hides the HUD, offer and all.
    engine::Prefs::setInt("reviveOption", 1);
    openLevel(PlayMode::Arena, 4);
    auto* countdown = hud->reviveDialogue->addComponent<ReverseTime>();
    connectReviveCountdown(*countdown, *hud);
    hud->ReviveChance();
    run(2.05);
    EXPECT_EQ(countdown->secondsLeft(), 3);
    hud->gameObject().setActive(false);
    run(10.0);
    EXPECT_FALSE(hud->levelEnded()) << "no count while the offer is out of sight";
    EXPECT_EQ(countdown->secondsLeft(), 3);
    hud->gameObject().setActive(true);
    EXPECT_TRUE(shown(hud->reviveDialogue));
    run(3.2);
    EXPECT_TRUE(hud->levelEnded()) << "the three seconds that were left ran out";
    run(2.1);
    EXPECT_TRUE(shown(hud->LevelFail));
}

TEST_F(Hud, TheBackKeyClosesThePauseDialogOnEverySecondPress) {
    openLevel(PlayMode::Arena, 2);
    auto pressBack = [&] {
        engine::Input::setKey(engine::Key::Back, true);
        step(1);
        engine::Input::setKey(engine::Key::Back, false);
        step(1);
    };
    pressBack(); // before the objective is closed: nothing, not even arming
    hud->CloseObjectiveDialog();
    hud->OnPausePressed();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0001f);
    pressBack();
    EXPECT_TRUE(shown(hud->PauseDialog));
    pressBack();
    EXPECT_FALSE(shown(hud->PauseDialog));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    hud->OnPausePressed();
    hud->OnResumePressed();
    EXPECT_FALSE(shown(hud->PauseDialog));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(Hud, StuntLevelsCountDownToTheStart) {
    openLevel(PlayMode::Stunt, 2);
    EXPECT_TRUE(hud->isCloseObjective);
    EXPECT_FALSE(shown(hud->Objectivedialog));
    EXPECT_TRUE(shown(hud->readySetGo));
    EXPECT_FALSE(shown(hud->gamePlayUI));
    run(4.4);
    EXPECT_FALSE(shown(hud->gamePlayUI));
    run(0.2);
    EXPECT_TRUE(shown(hud->gamePlayUI));
    EXPECT_FALSE(shown(hud->readySetGo));
}

TEST_F(Hud, RestartAndHomeReArmTheReviveAndLeaveThroughLoading) {
    openLevel(PlayMode::Arena, 6);
    LevelRequest::submit({PlayMode::Stunt, 9});
    hud->OnRestartPressed();
    EXPECT_EQ(engine::Prefs::getInt("reviveOption"), 1);
    EXPECT_EQ(LevelRequest::submitted().mode, PlayMode::Arena);
    EXPECT_EQ(LevelRequest::submitted().level, 6);
    EXPECT_EQ(game::Loading::nextScene(), "GamePlay");
    engine::Prefs::deleteKey("reviveOption");
    hud->OnHomePressed();
    EXPECT_EQ(engine::Prefs::getInt("reviveOption"), 1);
    EXPECT_EQ(game::Loading::nextScene(), "MainMenu");
}

TEST_F(Hud, HealthBarShowsTheClampedRatio) {
    openLevel(PlayMode::Arena, 2);
    auto* fill = hud->HealthBar->getComponent<engine::Image>();
    for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.7f, 1.0f}}) {
        hud->UpdateHeealth(in);
        EXPECT_FLOAT_EQ(fill->fillAmount, out);
    }
}

} // namespace
} // namespace game::testing
