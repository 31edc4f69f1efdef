// Seats: with one player every key and pad drives; with two, each seat reads only its own, while the
// reads without a seat (menus, shortcuts) still hear everybody.
#include "engine/input/Input.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class InputSeats : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
};

TEST_F(InputSeats, OnePlayerHearsEverySeatAndTwoHearOnlyTheirOwn) {
    struct Case {
        int players, pressedAt;
        bool seat1, seat2;
    } cases[] = {{1, 1, true, true}, {1, 2, true, true}, {1, kNoSeat, true, true},
                 {2, 1, true, false}, {2, 2, false, true}, {2, kNoSeat, false, false}};
    for (auto c : cases) {
        SCOPED_TRACE(::testing::Message() << c.players << " players, key at seat " << c.pressedAt);
        Input::reset();
        Input::setPlayers(c.players);
        Input::setKey(Key::Up, true, c.pressedAt);
        Input::setAxes(0.5f, 0.8f, 0.0f, c.pressedAt);
        EXPECT_EQ(Input::getKey(Key::Up, 1), c.seat1);
        EXPECT_EQ(Input::getKeyDown(Key::Up, 2), c.seat2);
        EXPECT_EQ(Input::gasAxis(1), c.seat1 ? 0.8f : 0.0f);
        EXPECT_EQ(Input::steerAxis(2), c.seat2 ? 0.5f : 0.0f);
        EXPECT_TRUE(Input::getKey(Key::Up)) << "a read without a seat hears everybody";
        EXPECT_EQ(Input::gasAxis(), 0.8f);
        Input::setKey(Key::Up, false, c.pressedAt);
        EXPECT_TRUE(Input::getKeyUp(Key::Up));
        EXPECT_FALSE(Input::getKey(Key::Up, c.pressedAt == kNoSeat ? 1 : c.pressedAt));
    }
    EXPECT_EQ((Input::setPlayers(5), Input::players()), 2) << "held to the seats there are";
}

// Each seat's axes are its own; the reads without a seat take the one furthest from rest.
TEST_F(InputSeats, TheAxesOfEachSeatAreItsOwn) {
    Input::setPlayers(2);
    Input::setAxes(-0.9f, 0.2f, 0.0f, 1);
    Input::setAxes(0.4f, 0.6f, 0.3f, 2);
    EXPECT_EQ(Input::steerAxis(1), -0.9f);
    EXPECT_EQ(Input::steerAxis(2), 0.4f);
    EXPECT_EQ(Input::brakeAxis(1), 0.0f);
    EXPECT_EQ(Input::steerAxis(), -0.9f);
    EXPECT_EQ(Input::gasAxis(), 0.6f);
}

// A pad plugged in takes the first seat without one; the seat's join and leave edges last a frame.
TEST_F(InputSeats, GamepadsTakeTheFirstFreeSeatAndSayWhenTheyComeAndGo) {
    EXPECT_EQ(Input::padSeatForNewPad(), 1);
    Input::setPadConnected(1, true);
    EXPECT_TRUE(Input::padJoined(1));
    EXPECT_EQ(Input::padSeatForNewPad(), 2);
    Input::setPadConnected(2, true);
    EXPECT_EQ(Input::padSeatForNewPad(), kNoSeat) << "every seat has one";
    Input::endFrame();
    EXPECT_FALSE(Input::padJoined(1));
    EXPECT_TRUE(Input::padConnected(1) && Input::padConnected(2));
    EXPECT_EQ(Input::seatWhosePadLeft(), kNoSeat);

    Input::setPadConnected(1, false);
    EXPECT_TRUE(Input::padLeft(1));
    EXPECT_EQ(Input::seatWhosePadLeft(), 1);
    EXPECT_FALSE(Input::padConnected(1));
    EXPECT_EQ(Input::padSeatForNewPad(), 1) << "the next pad takes the seat that lost its own";
    Input::endFrame();
    EXPECT_EQ(Input::seatWhosePadLeft(), kNoSeat);
}

} // namespace
