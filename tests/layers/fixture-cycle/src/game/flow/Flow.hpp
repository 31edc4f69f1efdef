#include "game/hud/Hud.hpp"
#include "game/trucks/Truck.hpp"
