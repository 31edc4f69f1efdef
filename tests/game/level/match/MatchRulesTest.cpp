#include "game/level/match/CoopOutcome.hpp"
#include "game/level/match/SeatRespawn.hpp"
#include "game/level/match/VersusScore.hpp"
#include "game/vehicles/HealthScript.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(VersusScore, AWreckScoresForTheRivalWhoseRamCameWithinTheCreditTime) {
    VersusScore s;
    s.rivalRammed(0, 10.0);
    EXPECT_EQ(s.wrecked(1, 10.0 + VersusScore::kCreditSeconds), 0);
    EXPECT_EQ(s.score(0), 1);
    // The same ram is not owed twice, and a wreck long after it or with no ram at all scores nothing.
    EXPECT_EQ(s.wrecked(1, 16.0), std::nullopt);
    s.rivalRammed(0, 20.0);
    EXPECT_EQ(s.wrecked(1, 20.0 + VersusScore::kCreditSeconds + 0.1), std::nullopt);
    // A seat's own ram on the rival does not make its own wreck the rival's point.
    s.rivalRammed(1, 30.0);
    EXPECT_EQ(s.wrecked(1, 30.5), std::nullopt);
    EXPECT_EQ(s.score(0), 1);
    EXPECT_EQ(s.score(1), 0);
}

TEST(VersusScore, TheFirstToThreeWinsAndTheScoreStopsThere) {
    VersusScore s;
    double t = 0.0;
    auto point = [&](int scorer) {
        s.rivalRammed(scorer, t);
        auto got = s.wrecked(1 - scorer, t + 1.0);
        t += 10.0;
        return got;
    };
    point(0);
    point(1);
    point(0);
    EXPECT_EQ(s.winner(), std::nullopt);
    EXPECT_EQ(point(0), 0);
    EXPECT_EQ(s.winner(), 0);
    EXPECT_EQ(point(1), std::nullopt) << "no point after the match is decided";
    EXPECT_EQ(s.score(0), VersusScore::kWrecksToWin);
    EXPECT_EQ(s.score(1), 1);
    EXPECT_EQ(s.wrecked(7, t), std::nullopt);
}

TEST(CoopOutcome, LostOnlyWhenBothSeatsAreDownAtOnce) {
    CoopOutcome c;
    c.seatWrecked(0);
    c.seatBack(0);
    c.seatWrecked(1);
    EXPECT_EQ(c.end(), std::nullopt) << "one seat down at a time keeps the level going";
    c.seatWrecked(0);
    EXPECT_EQ(c.end(), CoopOutcome::End::Lost);
    c.wavesDone();
    EXPECT_EQ(c.end(), CoopOutcome::End::Lost) << "a lost level stays lost";
}

TEST(CoopOutcome, WonWhenTheWavesAreDoneEvenWithASeatDown) {
    CoopOutcome c;
    c.seatWrecked(1);
    c.wavesDone();
    EXPECT_EQ(c.end(), CoopOutcome::End::Won);
    c.seatWrecked(0);
    EXPECT_EQ(c.end(), CoopOutcome::End::Won);
}

TEST(SeatRespawn, ComesBackOnceAfterTheWreckTime) {
    SeatRespawn r;
    EXPECT_FALSE(r.dueAt(100.0));
    r.wrecked(10.0);
    r.wrecked(11.0); // a second report of the same wreck does not push the respawn back
    EXPECT_TRUE(r.waiting());
    EXPECT_FALSE(r.dueAt(10.0 + SeatRespawn::kWreckSeconds - 0.01));
    EXPECT_TRUE(r.dueAt(10.0 + SeatRespawn::kWreckSeconds));
    EXPECT_FALSE(r.dueAt(20.0));
    EXPECT_FALSE(r.waiting());
}

TEST(RivalRam, EachTruckTakesTheRivalsRamAndTheKnockOfItsOwn) {
    using H = HealthScript;
    const float fast = H::kFastSpeed + 1.0f, slow = H::kFastSpeed - 1.0f;
    struct Case {
        float ownKmh, ownSpeed, rivalKmh, rivalSpeed, taken;
    };
    for (const auto& c : {Case{slow, 1.0f, fast, 10.0f, H::kFastDealt * 10.0f},                         // rammed standing
                          Case{fast, 10.0f, slow, 1.0f, H::kFastTaken * 10.0f},                         // the rammer
                          Case{fast, 8.0f, fast, 6.0f, H::kFastDealt * 6.0f + H::kFastTaken * 8.0f}, // head on
                          Case{slow, 1.0f, slow, 1.0f, 0.0f}})                                          // a nudge
        EXPECT_FLOAT_EQ(H::rivalRamDamage(c.ownKmh, c.ownSpeed, c.rivalKmh, c.rivalSpeed), c.taken) << c.ownKmh << " vs " << c.rivalKmh;
}

} // namespace
} // namespace game
