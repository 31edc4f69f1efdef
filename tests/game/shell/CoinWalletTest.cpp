/*
 * Checks that adding coins stops at the int limits and that spending never takes more than the
 * balance.
 */
#include "../GameFixture.hpp"

#include "game/shell/CoinWallet.hpp"

#include <limits>

using game::CoinWallet;

namespace {

struct Wallet : GameFixture {};

TEST_F(Wallet, AddsFromTheDefaultAndSaturatesAtTheLimits) {
    EXPECT_EQ(CoinWallet::add(2000), 2000);
    EXPECT_EQ(engine::Prefs::getInt("Coins"), 2000);
    // The sum would pass the int maximum by 1900, which plain int addition cannot represent.
    engine::Prefs::setInt("Coins", std::numeric_limits<int>::max() - 100);
    EXPECT_EQ(CoinWallet::add(2000), std::numeric_limits<int>::max());
    EXPECT_EQ(CoinWallet::saturatingSum(std::numeric_limits<int>::min(), -5), std::numeric_limits<int>::min());
}

TEST_F(Wallet, SpendsOnlyWhatTheBalanceCovers) {
    CoinWallet::add(1500);
    EXPECT_FALSE(CoinWallet::spend(2000));
    EXPECT_EQ(CoinWallet::balance(), 1500);
    EXPECT_TRUE(CoinWallet::spend(1500));
    EXPECT_EQ(CoinWallet::balance(), 0);
    // A balance of 0 is greater than -10, so comparing the two alone would accept this and add ten
    // coins.
    EXPECT_FALSE(CoinWallet::spend(-10));
}

} // namespace
