// The HUD with the services layer beside it: its analytics event names and when it offers the rating.
#include "HudFixture.hpp"

#include "engine/platform/EventSink.hpp"
#include "game/scenes/ServicesObjects.hpp"
#include "game/services/CSUtility.hpp"

namespace game::testing {
namespace {

// Steps the scene for that many seconds.
using RunFor = const std::function<void(double)>&;

class HudServices : public HudFixture {
protected:
    void openWithServices(PlayMode mode, int level) {
        // As in the game, the layer comes with an earlier scene and is kept across scene changes.
        open([](engine::Scene& s) { buildServicesObjects(s); });
        step(2);
        openLevel(mode, level);
        step(2);
    }
    static std::vector<std::string> events() {
        std::vector<std::string> names;
        for (const auto& e : engine::EventSink::events()) names.push_back(e.name);
        return names;
    }
};

// A typo in any of these names would still pass every other test.
TEST_F(HudServices, EventNamesOfTheLevelFlow) {
    struct Case {
        const char* name;
        PlayMode mode;
        int level;
        std::function<void(GamePlayHud&, RunFor)> act;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"pause and resume", PlayMode::Arena, 4,
         [](GamePlayHud& hud, RunFor) {
             hud.CloseObjectiveDialog();
             hud.OnPausePressed();
             hud.OnResumePressed();
         },
         {"Pause_GamPlay", "User_Arena_LevelPause_4", "Resume_GamPlay"}},
        {"restart", PlayMode::Arena, 6, [](GamePlayHud& hud, RunFor) { hud.OnRestartPressed(); }, {"User_Arena_LevelRestart_6"}},
        {"complete then next", PlayMode::Arena, 7,
         [](GamePlayHud& hud, RunFor run) {
             hud.ShowLevelCompleteDialog();
             run(3.2);
             hud.OnNextPressed();
         },
         {"User_Arena_LevelCompleted7", "User_Arena_LevelCompleted_7", "Next_Lvl71"}},
        {"fail then home", PlayMode::Arena, 9,
         [](GamePlayHud& hud, RunFor run) {
             hud.ShowFailedDialog();
             run(3.0);
             hud.OnHomePressed();
         },
         {"Level_Failed9", "User_Arena_LevelFail_9", "Back_To_MainMenu"}},
        {"rate us", PlayMode::Arena, 3,
         [](GamePlayHud& hud, RunFor) {
             hud.RateUs();
             hud.RateUsLater();
         },
         {"RateUs_GamPlay_Yes", "RateUs_GamPlay_No"}},
        {"stunt pause", PlayMode::Stunt, 2, [](GamePlayHud& hud, RunFor) { hud.OnPausePressed(); },
         {"Pause_GamPlay", "User_Stunt_LevelPause_2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        openWithServices(c.mode, c.level);
        auto before = events();
        c.act(*hud, [this](double seconds) { run(seconds); });
        auto after = events();
        std::vector<std::string> fromHud;
        for (size_t i = before.size(); i < after.size(); ++i)
            if (after[i].rfind("CP_", 0) != 0 && after[i].rfind("SDK_", 0) != 0 && after[i].find("Shown") == std::string::npos)
                fromHud.push_back(after[i]);
        EXPECT_EQ(fromHud, c.expected);
    }
}

TEST_F(HudServices, LevelStartEventsCarryTheLevel) {
    for (auto [mode, name] : {std::pair{PlayMode::Arena, "User_Arena_LevelStarted_5"},
                              std::pair{PlayMode::Stunt, "User_Stunt_LevelStarted_5"}}) {
        TearDown();
        SetUp();
        openWithServices(mode, 5);
        EXPECT_EQ(engine::EventSink::count(name), 1) << name;
    }
}

// The rating offer comes once the player leaves the level-complete dialog, not over it.
TEST_F(HudServices, TheRatingOfferWaitsUntilTheLevelCompleteDialogIsLeft) {
    for (bool next : {false, true}) {
        SCOPED_TRACE(next ? "next" : "home");
        TearDown();
        SetUp();
        openWithServices(PlayMode::Arena, 5);
        auto* rating = CSUtility::Instance()->RateUsDialog;
        hud->ShowLevelCompleteDialog();
        run(3.2);
        ASSERT_TRUE(shown(hud->LevelComplete));
        EXPECT_FALSE(rating->activeSelf());
        if (next) hud->OnNextPressed();
        else hud->OnHomePressed();
        EXPECT_TRUE(rating->activeSelf());
    }
    // Home from the pause dialog offers nothing.
    TearDown();
    SetUp();
    openWithServices(PlayMode::Arena, 5);
    hud->OnPausePressed();
    hud->OnHomePressed();
    EXPECT_FALSE(CSUtility::Instance()->RateUsDialog->activeSelf());
}

} // namespace
} // namespace game::testing
