// Progress the menu shows from the saved counters: each level tile's stars once won, and each arena
// episode card locked, open or complete.
#include "MenuFixture.hpp"

#include "engine/ui/Image.hpp"
#include "game/menu/EpisodeCard.hpp"
#include "game/presentation/Palette.hpp"
#include "game/shell/Constant.hpp"

namespace {

using game::Constant;
namespace palette = game::ui::palette;

class LevelProgressTest : public MenuFixture {
protected:
    void openArena(int savedLevel) {
        engine::Prefs::deleteAll();
        engine::Prefs::setInt("Level", savedLevel);
        openMenu();
        menu->ShowModSelection();
        ASSERT_TRUE(tap({"ModsSelectionScreen", "ArenaModCard"}));
        frames(1);
    }
    std::string state(int episode) {
        auto* card = at({"EpisodeArenaMod", ("Episode" + std::to_string(episode)).c_str()})->getComponent<game::EpisodeCard>();
        const bool padlock = card->padlock->activeInHierarchy(), stars = card->stars->activeInHierarchy();
        const engine::Color band = card->band->color;
        if (band == palette::muted && padlock && !stars) return "locked: " + card->progress->text;
        if (band == palette::primary && !padlock && !stars) return "open: " + card->progress->text;
        if (band == palette::good && !padlock && stars) return "complete: " + card->progress->text;
        return "mixed look: " + card->progress->text;
    }
    // "won" (lit stars), "open" (empty slots) or "locked" (neither) for a tile of a grid.
    std::string tile(const char* grid, int button) {
        const std::string name = "Level" + std::to_string(button);
        const bool slots = shown({grid, name.c_str(), "StarSlots"}), stars = shown({grid, name.c_str(), "Stars"});
        if (stars && slots) return "won";
        if (slots) return "open";
        return stars ? "stars on a locked tile" : "locked";
    }
};

TEST_F(LevelProgressTest, EpisodeCardsFollowTheSavedArenaCounter) {
    struct Case {
        int saved;
        std::string one, two, three;
    };
    const Case cases[] = {
        {1, "open: 0 / 10 won", "locked: Win level 10 to open", "locked: Win level 20 to open"},
        {10, "open: 9 / 10 won", "locked: Win level 10 to open", "locked: Win level 20 to open"},
        {11, "complete: COMPLETE", "open: 0 / 10 won", "locked: Win level 20 to open"},
        {25, "complete: COMPLETE", "complete: COMPLETE", "open: 4 / 10 won"},
        {30, "complete: COMPLETE", "complete: COMPLETE", "open: 9 / 10 won"},
        {31, "complete: COMPLETE", "complete: COMPLETE", "complete: COMPLETE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "saved Level " << c.saved);
        openArena(c.saved);
        EXPECT_EQ(state(1), c.one);
        EXPECT_EQ(state(2), c.two);
        EXPECT_EQ(state(3), c.three);
    }
}

TEST_F(LevelProgressTest, ALevelUnlockedWhileTheCardsShowOpensItsEpisodeThere) {
    openArena(10);
    ASSERT_EQ(state(2), "locked: Win level 10 to open");
    game::MainMenuScript::UnlockNextLevelInOpenMenu();
    EXPECT_EQ(engine::Prefs::getInt("Level"), 11);
    EXPECT_EQ(state(1), "complete: COMPLETE");
    EXPECT_EQ(state(2), "open: 0 / 10 won");
}

TEST_F(LevelProgressTest, TilesShowStarsForWonLevelsEmptySlotsForTheOpenOneAndNothingWhenLocked) {
    openArena(13);
    ASSERT_TRUE(tap({"EpisodeArenaMod", "Episode1"}));
    frames(1);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(tile("EpisodeLevel1", i), "won") << "level " << i;
    menu->OnBackPressed();
    ASSERT_TRUE(tap({"EpisodeArenaMod", "Episode2"}));
    frames(1);
    EXPECT_EQ(tile("EpisodeLevel2", 2), "won") << "level 12";
    EXPECT_EQ(tile("EpisodeLevel2", 3), "open") << "level 13";
    EXPECT_EQ(tile("EpisodeLevel2", 4), "locked") << "level 14";

    // The stunt grid counts its own courses.
    engine::Prefs::setInt("StuntLevel", 4);
    openMenu();
    menu->ShowModSelection();
    ASSERT_TRUE(tap({"ModsSelectionScreen", "StuntModCard"}));
    frames(1);
    EXPECT_EQ(tile("EpisodeStuntMod", 3), "won");
    EXPECT_EQ(tile("EpisodeStuntMod", 4), "open");
    EXPECT_EQ(tile("EpisodeStuntMod", 5), "locked");
}

} // namespace
