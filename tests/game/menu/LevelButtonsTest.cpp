#include "../../engine/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/shell/Loading.hpp"
#include "game/menu/LevelButtonController.hpp"
#include "game/menu/LockedButtonController.hpp"
#include "game/menu/MainMenuScript.hpp"
#include "game/menu/levelContainer.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelRequest.hpp"

namespace {

using game::Constant;

class LevelButtonsTest : public EngineFixture {
protected:
    // The counters, and the mode of the grid the next buttons are on.
    void progress(game::PlayMode mode, int arena, int stunt = 1) {
        gridMode = mode;
        engine::Prefs::setInt(Constant::level, arena);
        engine::Prefs::setInt(Constant::stuntLevel, stunt);
    }
    game::LevelButtonController* levelButton(int level, bool high = false) {
        auto* o = scene().createObject("Level" + std::to_string(level));
        o->addComponent<engine::Button>();
        auto* b = o->addComponent<game::LevelButtonController>();
        b->mode = gridMode;
        b->level = level;
        b->IsHighLevel = high;
        b->lockImg = scene().createObject("lockImg", o);
        b->LevelText = scene().createObject("LevelText", o)->addComponent<engine::Text>();
        return b;
    }
    game::LockedButtonController* overlay(int level, char episode) {
        auto* o = scene().createObject("Lock" + std::to_string(level));
        auto* l = o->addComponent<game::LockedButtonController>();
        l->level = level;
        l->IsSmallLevel = episode == 'S';
        l->IsMediumLevel = episode == 'M';
        l->IsHighLevel = episode == 'H';
        l->menu = menu;
        return l;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        menu = scene().createObject("MainMenuScript")->addComponent<game::MainMenuScript>();
        menu->UnlockDialog = scene().createObject("UnlockDialog");
        menu->UnlockDialog->setActive(false);
    }
    static bool pressable(game::LevelButtonController* b) { return b->gameObject().getComponent<engine::Button>()->interactable; }

    game::MainMenuScript* menu = nullptr;
    game::PlayMode gridMode = game::PlayMode::None;
};

TEST_F(LevelButtonsTest, ButtonStateFollowsTheCounterOfTheChosenModeThenTheThirdEpisodeRule) {
    struct Case {
        const char* what;
        game::PlayMode mode;
        int arena, stunt, level;
        bool high;
        bool pressable, padlock, number;
    };
    const game::PlayMode arena = game::PlayMode::Arena, stunt = game::PlayMode::Stunt;
    const Case cases[] = {
        {"fresh arena, level 1", arena, 1, 1, 1, false, true, false, true},
        {"fresh arena, level 2", arena, 1, 1, 2, false, false, true, true},
        {"counter 13, level 13", arena, 13, 1, 13, false, true, false, true},
        {"counter 13, level 14", arena, 13, 1, 14, false, false, true, true},
        {"stunt counter 4, level 4", stunt, 9, 4, 4, false, true, false, true},
        {"stunt counter 4, level 5", stunt, 9, 4, 5, false, false, true, true},
        {"third episode 3 at counter 25", arena, 25, 1, 3, true, true, false, true},
        // The episode count (5) decides the press; the padlock keeps what the arena rule gave it.
        {"third episode 7 at counter 25", arena, 25, 1, 7, true, false, false, false},
        {"third episode 10 at counter 30", arena, 30, 1, 10, true, true, false, true},
        {"third episode 1 at counter 20", arena, 20, 1, 1, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        progress(c.mode, c.arena, c.stunt);
        auto* b = levelButton(c.level, c.high);
        b->refreshLevel();
        EXPECT_EQ(pressable(b), c.pressable);
        EXPECT_EQ(b->lockImg->activeSelf(), c.padlock);
        EXPECT_EQ(b->LevelText->gameObject().activeSelf(), c.number);
    }
}

// Each grid follows its own mode's counter whichever mode the player is in, as the refresh after a video
// unlock asks every grid at once.
TEST_F(LevelButtonsTest, EachGridFollowsItsOwnModesCounter) {
    progress(game::PlayMode::Arena, 5, 2);
    auto* arena = levelButton(3);
    progress(game::PlayMode::Stunt, 5, 2);
    auto* stunt = levelButton(3);
    for (auto* b : {arena, stunt}) b->refreshLevel();
    EXPECT_TRUE(pressable(arena));
    EXPECT_FALSE(pressable(stunt));
    EXPECT_TRUE(stunt->lockImg->activeSelf());
}

TEST_F(LevelButtonsTest, WithNoModeChosenOnlyTheThirdEpisodeRuleActs) {
    progress(game::PlayMode::None, 1);
    auto* plain = levelButton(5);
    auto* high = levelButton(5, true);
    plain->refreshLevel();
    high->refreshLevel();
    EXPECT_TRUE(pressable(plain)) << "laid out pressable, nothing changed it";
    EXPECT_TRUE(plain->lockImg->activeSelf());
    EXPECT_FALSE(pressable(high));
}

TEST_F(LevelButtonsTest, OverlaysShowOverLevelsAboveTheCounter) {
    struct Case {
        int counter;
        char episode;
        std::vector<int> shown; // overlay numbers 1..10 (episode-relative where the layout numbers them so)
    };
    const Case cases[] = {
        {1, 'S', {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {13, 'M', {4, 5, 6, 7, 8, 9, 10}},
        {10, 'M', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {20, 'M', {}},
        {20, 'H', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {30, 'M', {}},
        {30, 'H', {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "counter " << c.counter << " episode " << c.episode);
        progress(game::PlayMode::Arena, c.counter);
        std::vector<int> shown;
        for (int level = 1; level <= 10; ++level) {
            auto* l = overlay(level, c.episode);
            l->refreshLevel();
            if (l->gameObject().activeSelf()) shown.push_back(level);
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(LevelButtonsTest, OnlyTheOverlayOfTheNextLevelOpensTheUnlockDialog) {
    progress(game::PlayMode::Arena, 1);
    auto* second = overlay(2, 'S');
    auto* third = overlay(3, 'S');
    frames(1);
    third->OnLockedPressed();
    EXPECT_FALSE(menu->UnlockDialog->activeSelf());
    second->OnLockedPressed();
    EXPECT_TRUE(menu->UnlockDialog->activeSelf());

    menu->UnlockNextLevel();
    EXPECT_FALSE(second->gameObject().activeSelf()) << "the stored action hides the pressed overlay";
    EXPECT_TRUE(third->gameObject().activeSelf());
    EXPECT_EQ(engine::Prefs::getInt("Level"), 2);
}

TEST_F(LevelButtonsTest, EpisodeRelativeOverlaysTakeTheirWholeArenaNumberOnceWhenPressed) {
    progress(game::PlayMode::Arena, 13);
    auto* fourth = overlay(4, 'M');
    auto* fifth = overlay(5, 'M');
    frames(1);
    fifth->OnLockedPressed();
    EXPECT_EQ(fifth->level, 15);
    EXPECT_FALSE(menu->UnlockDialog->activeSelf());
    fifth->OnLockedPressed();
    EXPECT_EQ(fifth->level, 15) << "raised at most once";
    fourth->OnLockedPressed();
    EXPECT_EQ(fourth->level, 14);
    EXPECT_TRUE(menu->UnlockDialog->activeSelf());

    progress(game::PlayMode::Arena, 10);
    auto* first = overlay(1, 'M');
    frames(1);
    menu->UnlockDialog->setActive(false);
    first->OnLockedPressed();
    EXPECT_EQ(first->level, 1);
    EXPECT_FALSE(menu->UnlockDialog->activeSelf());
}

TEST_F(LevelButtonsTest, UnlockingAdvancesTheArenaCounterInEitherModeAndWithoutAnOverlay) {
    for (const auto mode : {game::PlayMode::Arena, game::PlayMode::Stunt}) {
        progress(mode, 4);
        menu->UnlockNextLevel();
        EXPECT_EQ(engine::Prefs::getInt("Level"), 5);
    }
}

TEST_F(LevelButtonsTest, PressingALevelStoresItAndStartsTheModesScene) {
    engine::SceneManager::registerScene("Loading", 98, [](engine::Scene&) {});
    progress(game::PlayMode::Stunt, 1, 3);
    auto* b = levelButton(3);
    b->menu = menu;
    b->OnPlayPressed();
    EXPECT_EQ(game::LevelRequest::submitted().mode, game::PlayMode::Stunt);
    EXPECT_EQ(game::LevelRequest::submitted().level, 3);
    EXPECT_EQ(game::Loading::nextScene(), Constant::GameplayScreenStunt);
    frames(1);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Loading");
}

TEST_F(LevelButtonsTest, AContainerRefreshesItsFirstTenButtons) {
    progress(game::PlayMode::Arena, 1);
    auto* grid = scene().createObject("LevelGrid");
    auto* container = grid->addComponent<game::levelContainer>();
    std::vector<game::LevelButtonController*> buttons;
    for (int i = 1; i <= 11; ++i) {
        auto* b = levelButton(i);
        b->gameObject().setParent(grid);
        buttons.push_back(b);
    }
    frames(1);
    progress(game::PlayMode::Arena, 11);
    container->RefreshLevelIntractability();
    EXPECT_TRUE(pressable(buttons[9]));
    EXPECT_FALSE(pressable(buttons[10])) << "the eleventh child is not a grid button";
}

} // namespace
