#pragma once
#include "engine/core/Color.hpp"

#include <string>

namespace vehicle {

enum class TruckShape { Pickup, Van, Muscle, Hauler, Sprint };

// The look of one truck: silhouette and colours.
struct TruckLook {
    std::string name;
    TruckShape shape = TruckShape::Pickup;
    engine::Color body;
    engine::Color stripe;
    engine::Color cab;
    engine::Color rim;
    int number = 1;
};

} // namespace vehicle
