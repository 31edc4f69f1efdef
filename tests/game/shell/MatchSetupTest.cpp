#include "../GameFixture.hpp"

#include "game/shell/Constant.hpp"
#include "game/shell/MatchBests.hpp"
#include "game/shell/MatchSetup.hpp"

using game::MatchBests;
using game::MatchSetup;
using game::SeatStats;

namespace {

struct TwoPlayerSaves : GameFixture {};

TEST_F(TwoPlayerSaves, TheSetupReadsBackOnlyWhatIsOwnedAndOpen) {
    engine::Prefs::setInt("CarLock2", 1);
    engine::Prefs::setInt("CharLock3", 1);
    engine::Prefs::setInt(game::Constant::level, 6);
    MatchSetup s;
    s.kind = MatchSetup::Kind::Coop;
    s.arena = 2;
    s.level = 5;
    s.truck = {2, 4};  // truck 4 is not owned
    s.driver = {3, 1}; // nor is driver 1
    s.save();
    MatchSetup back = MatchSetup::load();
    EXPECT_EQ(back.kind, MatchSetup::Kind::Coop);
    EXPECT_EQ(back.arena, 2);
    EXPECT_EQ(back.level, 5);
    EXPECT_EQ(back.truck, (std::array<int, 2>{2, 0}));
    EXPECT_EQ(back.driver, (std::array<int, 2>{3, 0}));
    // Saved values from outside the game's range fall back into it.
    engine::Prefs::setInt("TwoPlayerLevel", 29);
    engine::Prefs::setInt("TwoPlayerArena", -4);
    engine::Prefs::setInt("TwoPlayerTruck1", 99);
    back = MatchSetup::load();
    EXPECT_EQ(back.level, MatchSetup::openLevels());
    EXPECT_EQ(back.arena, 0);
    EXPECT_EQ(back.truck[0], 0);
}

TEST_F(TwoPlayerSaves, EachSeatKeepsItsBestOfEachFigurePerArena) {
    EXPECT_TRUE(MatchBests::record("SteelYard", 0, {3, 12, 88.0f}));
    EXPECT_TRUE(MatchBests::record("SteelYard", 0, {1, 20, 70.0f})) << "more hits is a new best of its own";
    EXPECT_FALSE(MatchBests::record("SteelYard", 0, {2, 5, 60.0f}));
    SeatStats best = MatchBests::of("SteelYard", 0);
    EXPECT_EQ(best.wrecks, 3);
    EXPECT_EQ(best.hits, 20);
    EXPECT_FLOAT_EQ(best.topSpeed, 88.0f);
    EXPECT_EQ(MatchBests::of("SteelYard", 1).hits, 0) << "the other seat has its own";
    EXPECT_EQ(MatchBests::of("IronPit", 0).wrecks, 0) << "and each arena its own";
}

} // namespace
