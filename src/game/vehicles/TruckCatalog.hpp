#pragma once
#include "vehicle/TruckTuning.hpp"

#include <array>

namespace game {

// The five player trucks as the garage sells them: the price, the three garage bars, and what those
// bars are on the road. A dearer truck pulls harder, is tougher and is faster, so a player who buys
// the next truck when the coins allow keeps up with the rising levels.
class TruckCatalog {
public:
    static constexpr int kTrucks = 5;

    struct Bars {
        float acceleration = 0.0f;
        float armour = 0.0f;
        float topSpeed = 0.0f;
    };

    static const std::array<int, kTrucks>& prices();
    // The garage's bar fills, 0 to 1.
    static const std::array<Bars, kTrucks>& bars();
    // Engine force and top speed from the acceleration and top-speed bars (other tuning as the base).
    static vehicle::TruckTuning tuning(int index, vehicle::TruckTuning base = {});
    // Full health from the armour bar.
    static float health(int index);
    // The truck a player owns before arena level `level` who started with nothing, earned
    // `coinsPerLevel` for each level won before it, and bought the next truck whenever the coins allowed.
    static int ownedBefore(int level, int coinsPerLevel);

private:
    static int clampIndex(int index);
};

} // namespace game
