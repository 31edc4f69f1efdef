#include "game/shell/CoinWallet.hpp"

#include "engine/prefs/Prefs.hpp"
#include "game/shell/Constant.hpp"

#include <limits>

namespace game {

int CoinWallet::saturatingSum(int a, int b) {
    // Summed in 64 bits because int overflow is undefined; 2147483647 + 1 stays 2147483647.
    long long s = (long long)a + (long long)b;
    if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(s);
}

int CoinWallet::balance() { return engine::Prefs::getInt(kKey, Constant::defaultPlayerCoins); }

int CoinWallet::add(int delta) {
    int next = saturatingSum(balance(), delta);
    engine::Prefs::setInt(kKey, next);
    return next;
}

bool CoinWallet::spend(int price) {
    // A negative price is refused, since add(-price) would raise the balance.
    if (price < 0 || balance() < price) return false;
    add(-price);
    return true;
}

} // namespace game
