#include "game/vehicles/TruckCatalog.hpp"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
// Engine force in newtons and top speed in km/h at an empty and a full bar.
constexpr float kForceEmpty = 7000.0f, kForceFull = 14000.0f;
constexpr float kSpeedEmpty = 80.0f, kSpeedFull = 140.0f;
// Full health at the cheapest truck's armour, and how it grows with the bar: as a power of the armour
// over the cheapest's, so that each dearer truck stands up to a later episode's heavier waves.
constexpr float kBaseArmour = 0.40f, kBaseHealth = 150.0f, kArmourPower = 1.5f;
} // namespace

const std::array<int, TruckCatalog::kTrucks>& TruckCatalog::prices() {
    static const std::array<int, kTrucks> p{0, 3000, 6000, 10000, 15000};
    return p;
}

const std::array<TruckCatalog::Bars, TruckCatalog::kTrucks>& TruckCatalog::bars() {
    static const std::array<Bars, kTrucks> b{{
        {0.45f, 0.40f, 0.50f},
        {0.55f, 0.50f, 0.60f},
        {0.68f, 0.56f, 0.70f},
        {0.78f, 0.65f, 0.80f},
        {0.95f, 1.00f, 0.95f},
    }};
    return b;
}

int TruckCatalog::clampIndex(int index) { return std::clamp(index, 0, kTrucks - 1); }

vehicle::TruckTuning TruckCatalog::tuning(int index, vehicle::TruckTuning base) {
    const Bars& b = bars()[size_t(clampIndex(index))];
    base.engineForce = kForceEmpty + (kForceFull - kForceEmpty) * b.acceleration;
    base.maxSpeed = kSpeedEmpty + (kSpeedFull - kSpeedEmpty) * b.topSpeed;
    return base;
}

float TruckCatalog::health(int index) {
    const Bars& b = bars()[size_t(clampIndex(index))];
    return kBaseHealth * std::pow(b.armour / kBaseArmour, kArmourPower);
}

int TruckCatalog::ownedBefore(int level, int coinsPerLevel) {
    int coins = 0, owned = 0;
    for (int won = 1; won < level; ++won) {
        coins += coinsPerLevel;
        while (owned + 1 < kTrucks && coins >= prices()[size_t(owned + 1)]) coins -= prices()[size_t(++owned)];
    }
    return owned;
}

} // namespace game
