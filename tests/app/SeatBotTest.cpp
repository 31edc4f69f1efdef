#include "app/SeatBot.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(SeatBot, ReadsTheSeatsItIsGiven) {
    using Seats = std::vector<int>;
    EXPECT_EQ(SeatBot::parseSeats("1"), Seats{1});
    EXPECT_EQ(SeatBot::parseSeats("2"), Seats{2});
    EXPECT_EQ(SeatBot::parseSeats("1,2"), (Seats{1, 2}));
    EXPECT_EQ(SeatBot::parseSeats("2,1"), (Seats{1, 2}));
    for (const char* bad : {"", "0", "3", "1,1", "1,", ",2", "1,2,3", "one", "1 ,2", "12"})
        EXPECT_EQ(SeatBot::parseSeats(bad), std::nullopt) << "'" << bad << "'";
}

} // namespace
} // namespace app
