#pragma once
#include <cstdint>
#include <string>

namespace app {

// The save a soak starts from, drawn from its seed so that soaks reach the whole game: any open arena
// level (1-31, 31 being all 30 won) and stunt level (1-11), a balance, owned trucks and drivers with one
// of each chosen, and a daily-bonus slot whose claim was today, yesterday or days ago.
class MonkeySave {
public:
    static constexpr int kTrucks = 5;
    static constexpr int kDrivers = 5;
    static constexpr int kBonusSlots = 7;

    // Writes the drawn save into the open store and returns it in one line. A store that already holds
    // progress is left as it is (a soak never overwrites a player's save); the line says so.
    static std::string draw(uint64_t seed);
};

} // namespace app
