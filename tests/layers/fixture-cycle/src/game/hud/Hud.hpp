#include "game/trucks/Truck.hpp"
