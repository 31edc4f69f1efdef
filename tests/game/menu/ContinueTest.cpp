// The main menu's Continue: what it starts from the saved progress, and that it goes the way of a
// level button (the loading scene, the remembered mode).
#include "MenuFixture.hpp"

#include "game/shell/Loading.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelRequest.hpp"

namespace {

using game::Constant;

class ContinueTest : public MenuFixture {};

TEST_F(ContinueTest, ContinueStartsTheHighestOpenLevelOfTheModeStartedLast) {
    struct Case {
        const char* what;
        int level, stunt;
        const char* lastMode;
        std::string scene;
        int selected;
        const char* line;
    };
    const Case cases[] = {
        {"fresh install", 0, 0, nullptr, Constant::GameplayScreen, 1, "LEVEL 1"},
        {"arena counter 6", 6, 3, "EpisodeArena", Constant::GameplayScreen, 6, "LEVEL 6"},
        {"every arena level won", 31, 1, nullptr, Constant::GameplayScreen, 30, "LEVEL 30"},
        {"a stunt course last", 6, 4, "EpisodeStunt", Constant::GameplayScreenStunt, 4, "STUNT 4"},
        {"every course won", 6, 11, "EpisodeStunt", Constant::GameplayScreenStunt, 10, "STUNT 10"},
        {"an unknown saved mode", 6, 4, "Whirlpool", Constant::GameplayScreen, 6, "LEVEL 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Prefs::deleteAll();
        if (c.level) engine::Prefs::setInt("Level", c.level);
        if (c.stunt) engine::Prefs::setInt("StuntLevel", c.stunt);
        if (c.lastMode) engine::Prefs::setString("LastMode", c.lastMode);
        // The loading screen aimed at the menu, so that only the Continue press can aim it at a level.
        game::Loading::open(Constant::HomeScreen);
        openMenu();
        EXPECT_EQ(text({"menuCanvas", "ContinueLine"}), c.line);
        ASSERT_TRUE(tap({"menuCanvas", "ContinueBtn"}));
        EXPECT_EQ(game::Loading::nextScene(), c.scene);
        EXPECT_EQ(game::LevelRequest::submitted().level, c.selected);
        frames(1);
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Loading");
    }
    EXPECT_EQ(events("ContinueBTN"), 6);
}

TEST_F(ContinueTest, TheModeOfALevelStartedTheLongWayIsRememberedForTheNextRun) {
    engine::Prefs::setInt("StuntLevel", 3);
    openMenu();
    menu->ShowModSelection();
    ASSERT_TRUE(tap({"ModsSelectionScreen", "StuntModCard"}));
    ASSERT_TRUE(tap({"EpisodeStuntMod", "Level2"}));
    EXPECT_EQ(engine::Prefs::getString("LastMode"), Constant::EpisodeStunt);

    openMenu();
    EXPECT_EQ(text({"menuCanvas", "ContinueLine"}), "STUNT 3");
    ASSERT_TRUE(tap({"menuCanvas", "ContinueBtn"}));
    EXPECT_EQ(game::Loading::nextScene(), Constant::GameplayScreenStunt);
    EXPECT_EQ(game::LevelRequest::submitted().level, 3);
    EXPECT_TRUE(menu->backStack.empty());
}

TEST_F(ContinueTest, ASecondPressWhileTheLevelIsOnItsWayStartsNothingMore) {
    openMenu();
    ASSERT_TRUE(tap({"menuCanvas", "ContinueBtn"}));
    ASSERT_TRUE(tap({"menuCanvas", "ContinueBtn"}));
    EXPECT_EQ(events("ContinueBTN"), 1);
}

} // namespace
