#include "../GameFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/shell/Loading.hpp"
#include "game/hud/GamePlayHud.hpp"
#include "game/level/data/ArenaLevelData.hpp"
#include "game/shell/Constant.hpp"
#include "game/shell/LevelSession.hpp"
#include "game/shell/WaveRunner.hpp"

#include <vector>

using game::Constant;
using game::LevelRequest;
using game::LevelSession;
using game::PlayMode;

namespace {

// Each wave asks its full size whatever the wrecks past the last; an arena level stops after its last
// wave, endless play refills its waves once and goes round them again without the first.
TEST(WaveRunner, AnArenaLevelStopsAfterItsLastWaveAndEndlessPlayGoesRoundWithoutTheFirst) {
    game::WaveRunner arena;
    arena.start({2, 3, 1}, 3);
    EXPECT_EQ(arena.left(), 2);
    for (int i = 0; i < 3; ++i) arena.opponentWrecked();
    EXPECT_TRUE(arena.cleared());
    std::vector<int> indices, sizes;
    while (arena.advance()) {
        indices.push_back(arena.index());
        sizes.push_back(arena.left());
    }
    EXPECT_EQ(indices, (std::vector<int>{1, 2}));
    EXPECT_EQ(sizes, (std::vector<int>{3, 1}));
    EXPECT_FALSE(arena.advance()) << "a won level stays won";

    game::WaveRunner endless;
    endless.start({1, 1, 1}, 3, true);
    std::vector<int> seen;
    for (int call = 0; call < 6; ++call) seen.push_back(endless.advance() ? endless.index() : -1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, -1, 1, 2, -1}));
}

using LevelSessionInPlay = GameFixture;

// The arena scene is built for the request it was handed, seat included, and Next hands the following
// level on with the same seat.
TEST_F(LevelSessionInPlay, TheSceneIsBuiltForItsRequestAndNextAsksForTheFollowingLevel) {
    engine::Prefs::setInt(Constant::level, 3);
    LevelRequest request{PlayMode::Arena, 3};
    request.seats[0] = {2, 1};
    LevelRequest::submit(request);
    load(Constant::GameplayScreen);
    auto* session = LevelSession::active();
    ASSERT_NE(session, nullptr);
    EXPECT_TRUE(session->arena());
    EXPECT_EQ(session->level(), 3);
    ASSERT_NE(session->arenaData(), nullptr);
    auto* truck = engine::findWithTag("Player");
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->name, "PlayerTruck2");
    EXPECT_NE(truck->findDeep("Driver1"), nullptr);
    LevelRequest::submit({PlayMode::Stunt, 9});
    session->next();
    EXPECT_EQ(LevelRequest::submitted().mode, PlayMode::Arena);
    EXPECT_EQ(LevelRequest::submitted().level, 4);
    EXPECT_EQ(LevelRequest::submitted().seats[0].truck, 2);
    EXPECT_EQ(game::Loading::nextScene(), Constant::GameplayScreen);
}

} // namespace
