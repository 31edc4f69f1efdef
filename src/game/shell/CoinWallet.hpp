#pragma once

namespace game {

// The player's coin balance under the saved key "Coins". Every change reads the balance (default
// Constant::defaultPlayerCoins), adds or subtracts and writes the result back; sums saturate at the
// 32-bit limits instead of wrapping, so a balance near the limit never turns negative.
class CoinWallet {
public:
    static constexpr const char* kKey = "Coins";
    static int balance();
    // Adds `delta` (negative to spend) and returns the new balance.
    static int add(int delta);
    // Subtracts `price` when the balance covers it; returns whether it did.
    static bool spend(int price);
    static int saturatingSum(int a, int b);
};

} // namespace game
