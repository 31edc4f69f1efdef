#include "../GameFixture.hpp"

#include "game/level/data/StuntCourseData.hpp"
#include "game/shell/CoinWallet.hpp"
#include "game/shell/StuntRecords.hpp"

using game::Medal;
using game::StuntRecords;

namespace {

struct Records : GameFixture {};

TEST_F(Records, AMedalIsWonAgainstTheParTimesUpToAndIncludingEach) {
    const game::StuntCourseData::Par par{10.0f, 12.0f, 15.0f};
    const std::pair<float, Medal> cases[] = {{9.0f, Medal::Gold},     {10.0f, Medal::Gold},   {10.01f, Medal::Silver},
                                             {12.0f, Medal::Silver},  {14.9f, Medal::Bronze}, {15.0f, Medal::Bronze},
                                             {15.01f, Medal::None}};
    for (auto [seconds, medal] : cases) EXPECT_EQ(par.medalFor(seconds), medal) << seconds << " s";
}

// Each medal pays its bonus the first time it is earned on a course, and a medal skipped on the way up
// is paid with the one above it; the best time only ever falls.
TEST_F(Records, EachMedalPaysOnceAndTheBestTimeOnlyFalls) {
    struct Run {
        int course;
        float seconds;
        Medal medal;
        int bonus;
        float best;
        bool newBest;
    };
    const int bronze = StuntRecords::bonusFor(Medal::Bronze), silver = StuntRecords::bonusFor(Medal::Silver),
              gold = StuntRecords::bonusFor(Medal::Gold);
    const Run runs[] = {
        {3, 20.0f, Medal::None, 0, 20.0f, true},
        {3, 14.0f, Medal::Bronze, bronze, 14.0f, true},
        {3, 14.5f, Medal::Bronze, 0, 14.0f, false},
        {3, 9.5f, Medal::Gold, silver + gold, 9.5f, true},
        {3, 11.0f, Medal::Silver, 0, 9.5f, false},
        {3, 9.4f, Medal::Gold, 0, 9.4f, true},
        {10, 18.0f, Medal::Gold, bronze + silver + gold, 18.0f, true},
    };
    int coins = 0;
    for (const auto& r : runs) {
        SCOPED_TRACE("course " + std::to_string(r.course) + " in " + std::to_string(r.seconds));
        auto f = StuntRecords::save(r.course, r.seconds, r.medal);
        coins += r.bonus;
        EXPECT_EQ(f.bonus, r.bonus);
        EXPECT_FLOAT_EQ(f.bestSeconds, r.best);
        EXPECT_EQ(f.newBest, r.newBest);
        EXPECT_EQ(game::CoinWallet::balance(), coins);
        EXPECT_FLOAT_EQ(*StuntRecords::bestSeconds(r.course), r.best);
    }
    EXPECT_EQ(StuntRecords::medal(3), Medal::Gold);
    EXPECT_EQ(StuntRecords::medal(4), Medal::None);
    EXPECT_FALSE(StuntRecords::bestSeconds(4));
}

// A damaged save never shows a made-up medal or a negative best.
TEST_F(Records, ASavedMedalOrTimeOutOfRangeReadsAsNone) {
    engine::Prefs::setInt("StuntMedal2", 9);
    engine::Prefs::setInt("StuntMedal5", -3);
    engine::Prefs::setInt("StuntBest2", -500);
    EXPECT_EQ(StuntRecords::medal(2), Medal::None);
    EXPECT_EQ(StuntRecords::medal(5), Medal::None);
    EXPECT_FALSE(StuntRecords::bestSeconds(2));
}

} // namespace
