#include "../GameFixture.hpp"

#include "engine/prefs/Prefs.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelStartMark.hpp"
#include "game/shell/LevelRequest.hpp"

using game::Constant;

namespace {

struct LevelStartMarkTest : GameFixture {};

// Each level's start leaves the mark in the save under the key saves already hold; the menu's advert
// counter takes it once.
TEST_F(LevelStartMarkTest, ALevelStartIsMarkedInTheSaveAndTakenOnce) {
    EXPECT_FALSE(game::LevelStartMark::take()) << "no level started yet";
    for (const auto mode : {game::PlayMode::Arena, game::PlayMode::Stunt}) {
        SCOPED_TRACE(game::LevelRequest::sceneOf(mode));
        game::LevelRequest::submit({mode, 2});
        load(game::LevelRequest::sceneOf(mode));
        frames(1);
        EXPECT_EQ(engine::Prefs::getInt("ChartBoastPart"), 1);
        EXPECT_TRUE(game::LevelStartMark::take());
        EXPECT_EQ(engine::Prefs::getInt("ChartBoastPart"), 0);
        EXPECT_FALSE(game::LevelStartMark::take());
    }
}

} // namespace
