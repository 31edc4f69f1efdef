#include "app/MonkeySave.hpp"

#include "engine/core/Clock.hpp"
#include "engine/prefs/Prefs.hpp"
#include "game/menu/bonus/Constants.hpp"
#include "game/menu/bonus/TimeManagement.hpp"
#include "game/shell/CoinWallet.hpp"
#include "game/shell/Constant.hpp"

#include <fmt/format.h>

#include <chrono>
#include <random>
#include <vector>

namespace app {

std::string MonkeySave::draw(uint64_t seed) {
    using engine::Prefs;
    using game::Constant;
    if (Prefs::hasKey(Constant::level)) return "monkey: playing on from the saved progress";
    std::mt19937_64 rng(seed * 0x2545f4914f6cdd1dull + 17);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

    const int level = pick(1, 31), stunt = pick(1, 11), coins = pick(0, 40) * 500;
    Prefs::Transaction save;
    Prefs::setInt(Constant::level, level);
    Prefs::setInt(Constant::stuntLevel, stunt);
    Prefs::setInt(game::CoinWallet::kKey, coins);
    // The first truck and driver are owned from the start; each other one is owned half of the time.
    auto owned = [&](const std::string& lockPrefix, const std::string& selectionKey, int count) {
        std::vector<int> have{0};
        Prefs::setInt(lockPrefix + "0", 1);
        for (int i = 1; i < count; ++i)
            if (pick(0, 1) == 1) {
                Prefs::setInt(lockPrefix + std::to_string(i), 1);
                have.push_back(i);
            }
        const int chosen = have[size_t(pick(0, int(have.size()) - 1))];
        Prefs::setInt(selectionKey, chosen);
        return fmt::format("{} of {} (chosen {})", have.size(), count, chosen);
    };
    const std::string trucks = owned(Constant::TruckLockPrefix, Constant::SelectedCar, kTrucks);
    const std::string drivers = owned(Constant::DriverLockPrefix, Constant::SelectedChar, kDrivers);

    // The welcome bonus is usually collected already; the next slot was claimed 0, 1 or 2-9 days ago.
    if (pick(0, 3) != 0) Prefs::setInt(Constant::WelcomeBonus, 1);
    const int slot = pick(0, kBonusSlots - 1);
    const int kind = pick(0, 2);
    const int days = kind < 2 ? kind : pick(2, 9);
    const auto claim = engine::Clock::now() - std::chrono::hours(24 * days + pick(1, 20));
    game::Constants::SetDailyBonusNumber(slot);
    game::Constants::SetDailyBonusLastTime(std::to_string(game::TimeManagement::encodeDate(claim)));
    game::Constants::SetDailyBonusDontShowAgain(days >= 1 ? 1 : 0);
    return fmt::format("monkey: starts from a drawn save: arena level {}, stunt level {}, {} coins, trucks {}, "
                       "drivers {}, daily bonus slot {} claimed {} day(s) ago",
                       level, stunt, coins, trucks, drivers, slot, days);
}

} // namespace app
